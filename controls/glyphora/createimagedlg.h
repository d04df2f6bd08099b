#pragma once

// The picture creation dialog: shows an image search for the word; the learner drags
// a rectangle over a picture on the page and the pixels become the word's picture.
// A button deletes the word's picture instead.

#include "uikit/html/htmlctrl.h"
#include "uikit/controls/ownerdrawbutton.h"
#include "uikit/skin/skindialog.h"

#include <QPoint>

#include <string>

// The address of search service `nType` (0 Baidu, 1 360, 2 Google) for a word: the
// setting [CreatePic] Search<n> or the built-in address, each "%s" filled with the
// word percent-encoded as UTF-8. "" for another type.
[[nodiscard]] std::string ImageSearchUrl(int nType, const std::string& strWord, const std::string& strIniPath);

// Pictures cut smaller than this on either side are taken for a click and stored not.
inline constexpr int kMinCutPixels = 8;

class CCreateImageDlg : public CSkinDialog {
    Q_OBJECT

public:
    explicit CCreateImageDlg(QWidget* pParent = nullptr);
    ~CCreateImageDlg() override;

    std::string m_strWord;

    CHtmlCtrl& Html() { return m_html; }
    bool IsDragging() const { return m_bDragging != 0; }

protected:
    BOOL OnInitDialog() override;
    bool eventFilter(QObject* pWatched, QEvent* pEvent) override;

private:
    void OnSearchService(int nType);
    void OnDeletePicture();
    // The rectangle between the two points (screen pixels) becomes the picture.
    void Cut();
    std::string PictureFolderPath() const;

    CHtmlCtrl m_html{nullptr, HtmlPageSource::Remote};
    CButtonST m_btnDelete;
    int m_bDragging = 0;
    QPoint m_ptStart;
    QPoint m_ptEnd;
};
