#pragma once

// The bar at the top left of the audio page from which the learner picks one of the
// five audio categories: a header band, one row per category with its icon and
// caption, and a footer band naming the current category. A click on a row makes it
// current and sends the page the command "AUDIOTYPE_" + the category's key.

#include "platform/window.h"

#include <QImage>
#include <string>

class CAudioTypeCtrl : public Window {
public:
    enum { IDC_AUDIO_TYPE = 9101 };
    static constexpr int kRowCount = 5;
    static constexpr int kBandHeight = 22;

    explicit CAudioTypeCtrl(QWidget* pParent = nullptr);

    // Makes the bar a child of the page with its id and loads the skin's pictures
    // (missing pictures leave the bands and rows without them).
    BOOL Create(QWidget* pParent);
    // The category whose key equals strKey (case-insensitive) becomes current; an
    // unknown key leaves the current one. Does not repaint.
    void SetCurrentType(const std::string& strKey);

    std::string GetCurrentCaption() const { return m_strCurrentCaption; }
    // The key of the current caption; empty when the caption names no category.
    std::string GetCurrentKey() const;

    // Row under the client point y for a bar nClientHeight pixels high, -1 for none.
    // A bar too small for its rows has no rows rather than a division by zero.
    static int RowAt(int nClientHeight, int y);
    // Key of a row, 0..kRowCount-1.
    static std::string KeyOf(int nRow);

protected:
    void paintEvent(QPaintEvent* pEvent) override;
    void mousePressEvent(QMouseEvent* pEvent) override;

private:
    void DrawBand(QPainter& painter, const std::string& strText, const QRect& rect);
    void DrawTypeRow(QPainter& painter, int nRow, const QRect& rect);

    std::string m_strCurrentCaption;
    QImage m_imageBand;
    QImage m_imageIcons;
};
