#pragma once

// The list window of the word-list control: an owner-drawn, virtual list of the
// words of one installed dictionary at a time. Only the rows on screen are read
// from the dictionary file; the selected record is kept here and handed to the host
// by address.

#include "common/wrappers/lexidrumwrapctrl.h"
#include "common/lessons/wordinfo.h"
#include "platform/fonts.h"
#include "platform/window.h"
#include "vocabulary/dictionaryindex.h"

#include <map>
#include <string>

class QScrollBar;



class CLexidrumCtrl : public Window {
public:
    // `pNotifyWindow` is the control window whose parent hears of selection changes.
    CLexidrumCtrl(Window* pNotifyWindow, QWidget* pParent);

    // Reads the dictionaries listed in "Dicts/Index.txt" of the application folder.
    void Init();
    void Search(const std::string& strText);
    WordInfo& SelectedRecord() { return m_selected; }
    const std::string& SearchText() const { return m_strSearchText; }

    // Looks and layout, stored for the next painting.
    void SetRowHeight(int nHeight) { m_nRowHeight = nHeight; }
    void SetTextColor(COLORREF clr) { m_clrText = clr; }
    COLORREF GetTextColor() const { return m_clrText; }
    void SetBkColor(COLORREF clr) { m_clrBack = clr; }
    COLORREF GetBkColor() const { return m_clrBack; }
    LogFont& Font() { return m_font; }

    // State a host or test can check.
    const std::string& CurrentTypeCode() const { return m_strTypeCode; }
    const CDictionaryIndex& CurrentIndex() const { return m_curIndex; }
    const WordInfoMap& ShownRows() const { return m_shownRows; }
    int FirstRow() const { return m_nFirstRow; }
    int TotalHeight() const { return m_nTotalHeight; }
    int RowHeight() const { return m_nRowHeight; }
    int ScrollPos() const;
    int VisibleRows() const;
    std::size_t DictionaryCount() const { return m_dictionaries.size(); }

protected:
    void paintEvent(QPaintEvent* pEvent) override;

private:
    LRESULT OnVScroll(WPARAM wParam, LPARAM lParam);
    LRESULT OnKeyDown(WPARAM wParam, LPARAM lParam);
    LRESULT OnMouseWheel(WPARAM wParam, LPARAM lParam);
    LRESULT OnLButtonDown(WPARAM wParam, LPARAM lParam);
    LRESULT OnSize(WPARAM wParam, LPARAM lParam);

    void SwitchDictionary(const std::string& strTypeCode);
    void OnScrollAction(int nAction);
    void SetScrollPos(int nPos);
    void UpdateScrollBar();
    int ListWidth() const;
    int RecordCount() const;
    void NotifyParent(LPARAM lParam);

    Window* m_pNotifyWindow;
    QScrollBar* m_pScrollBar;

    std::string m_strAppFolder;
    std::string m_strTypeCode;
    CDictionaryIndex m_curIndex{CDictionaryIndex::Variant::WordListControl};
    std::map<std::string, CDictionaryIndex> m_dictionaries;  // by name, byte order
    WordInfo m_selected;
    WordInfoMap m_shownRows;
    int m_nFirstRow = 0;
    int m_nTotalHeight = 0;
    std::string m_strSearchText;
    int m_nRowHeight = 18;
    COLORREF m_clrText = RGB(0, 0, 0);
    COLORREF m_clrBack = RGB(255, 255, 255);
    LogFont m_font;
};
