#pragma once

// CSelectWordTypePage: tab 1 of the book chooser, words by topic. "SelectWordType.html"
// lists the 53 groups with their topics; a click on a topic loads its words from the
// topic books and lists them in "BrowseWord.html", from where "返回" goes back.

#include "words/bookchooser/chooserpage.h"
#include "words/bookchooser/topictable.h"

class CSelectWordTypePage : public CChooserPage {
    Q_OBJECT

public:
    CSelectWordTypePage(const BookChooserContext& context, QWidget* pParent);
    ~CSelectWordTypePage() override;

    // "Type" + key: the topic's words become the page's words; then the list page loads.
    void ChooseTopic(const std::string& strKey);
    // Lists the page's words ("LoadWord").
    void ShowTopicWords();
    void SetTopicWordState(int nIndex, int bKnown);

    const TopicTable& Topics() const { return m_topics; }

    int m_bShowKnown = 0;

protected:
    BOOL OnInitDialog() override;

private:
    LRESULT OnSize(WPARAM wParam, LPARAM lParam);
    LRESULT OnHtmlCommand(WPARAM wParam, LPARAM lParam);

    TopicTable m_topics;
};
