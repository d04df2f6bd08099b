#pragma once

// "生词本": the whole new-word book as a table in which the learner speaks a word,
// edits its explanation, removes it or marks it as known, adds words, imports them
// from a CSV file, exports the book as spoken MP3 files or as a CSV file, and clears
// it. Every change goes to the new-word store at once.

#include "uikit/html/htmlctrl.h"
#include "uikit/controls/ownerdrawbutton.h"
#include "uikit/skin/skindialog.h"
#include "vocabulary/newwordstore.h"

#include <string>

class CAddNewWordDlg;
class CCsvTable;

class CNewWordDlg : public CSkinDialog {
    Q_OBJECT

public:
    explicit CNewWordDlg(QWidget* pParent = nullptr);
    ~CNewWordDlg() override;

    CHtmlCtrl& Html() { return m_html; }
    const NewWordEntryMap& Book() const { return m_book; }

protected:
    BOOL OnInitDialog() override;

    // The dialogs this one runs; a test answers them.
    virtual int RunWordDialog(CAddNewWordDlg& dlg);
    virtual BOOL ReadCsvFile(CCsvTable& table);
    virtual BOOL WriteCsvFile(CCsvTable& table);

private:
    LRESULT OnHtmlCommand(WPARAM wParam, LPARAM lParam);
    void WriteEmptyTable();
    void FillRows();
    void AddRow(int nNumber, const std::string& word, const std::string& phonetic, const std::string& explain);
    void UpdateCount();
    void SpeakWord(const std::string& word);
    void ModifyWord(const std::string& word);
    void RemoveWord(const std::string& word);
    void MarkKnown(const std::string& word);
    void OnAddWord();
    void OnImport();
    void OnExportMp3();
    void OnExportText();
    void OnClear();
    void ImportRows(const CCsvTable& table);

    CButtonST m_btnAdd;
    CButtonST m_btnImport;
    CButtonST m_btnExportText;
    CButtonST m_btnExportMp3;
    CButtonST m_btnClear;
    CHtmlCtrl m_html;
    std::u16string m_strSelColour;  // the highlight of a pressed row
    NewWordEntryMap m_book;
};
