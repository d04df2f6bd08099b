#pragma once

// CWordExportMp3Page: sub-page 11 of the word main page. Lists the current lesson's
// words with an export box on every row, hides known words or shuffles the list on
// request, speaks a word when its row is clicked, and exports the ticked words as a
// spoken MP3 file with its lyric file.

#include "common/lessons/wordinfo.h"
#include "uikit/html/htmlctrl.h"
#include "uikit/navigation/propertypageex2.h"

#include <string>

class CWordMainPage;

class CWordExportMp3Page : public CPropertyPageEx2 {
    Q_OBJECT

public:
    enum { IDD = 2092 };

    explicit CWordExportMp3Page(QWidget* pParent = nullptr);
    ~CWordExportMp3Page() override;

    CHtmlCtrl& Html() { return m_html; }
    bool IsPageLoaded() const { return m_bPageLoaded; }
    const WordInfoMap& ShownWords() const { return m_words; }
    // The shown words whose export box is ticked (known words left out while they are
    // listed), numbered from 1.
    WordInfoMap CollectExportWords();

protected:
    BOOL OnInitDialog() override;
    // Runs the export dialog modally.
    virtual void RunExportDialog(const WordInfoMap& words, const std::string& strTitle);

private:
    LRESULT OnSize(WPARAM wParam, LPARAM lParam);
    LRESULT OnHtmlCommand(WPARAM wParam, LPARAM lParam);
    LRESULT OnPageActivate(WPARAM wParam, LPARAM lParam);
    LRESULT OnSkinChanged(WPARAM wParam, LPARAM lParam);
    void ApplyPageStyle();
    void FillPage();
    void ShowWordTable();

    CHtmlCtrl m_html;
    CWordMainPage* m_pWordMainPage = nullptr;
    WordInfoMap m_words;
    bool m_bPageLoaded = false;
    bool m_bFillPending = false;   // activated before the page had loaded
};
