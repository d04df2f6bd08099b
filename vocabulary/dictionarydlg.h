#pragma once

// The dictionary window: made hidden by the main window and shown for a search.
// Until the dictionary module is built it shows nothing of the word.

#include "platform/dialog.h"

#include <string>

class CDictionaryDlg : public Dialog {
public:
    enum { IDD = 135 };

    explicit CDictionaryDlg(QWidget* pParent = nullptr) : Dialog(IDD, pParent) {}

    void SearchWord(const std::string& strWord) { m_strWord = strWord; }
    const std::string& GetSearchWord() const { return m_strWord; }

private:
    std::string m_strWord;
};
