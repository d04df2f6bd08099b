/*
 * Builds the dialog templates of the word module's pages. The main page and the time-record dialog
 * are built once in function-local statics and returned by reference. Sub-pages are built for each
 * id and returned by value, so a caller can change its copy.
 */
#include "resources/words/worddialogs.h"

const DlgTemplate& WordMainPageTemplate()
{
    static const DlgTemplate tmpl = {IDD_WORD_MAIN, "", 520, 280, "宋体", 9, DlgStyle::Child, {}};
    return tmpl;
}

DlgTemplate WordSubPageTemplate(int nID)
{
    return {nID,
            "",
            430,
            280,
            "宋体",
            9,
            DlgStyle::Child,
            {{DlgCtrlKind::Placeholder, IDC_WORD_HTML, {0, 0, 430, 280}, "", 0, ""}}};
}

DlgTemplate WordLastWordPageTemplate(int nID)
{
    // The sub-page with the last-word bar along its bottom.
    DlgTemplate tmpl = WordSubPageTemplate(nID);
    // Replaces the base page's single full-height view. The heights 268 and 12 add up to the
    // page's 280, so the view and the last-word bar together fill the page with no gap.
    tmpl.controls = {{DlgCtrlKind::Placeholder, IDC_WORD_HTML, {0, 0, 430, 268}, "", 0, ""},
                     {DlgCtrlKind::Placeholder, IDC_LAST_WORD_HTML, {0, 268, 430, 12}, "", 0, ""}};
    return tmpl;
}

const DlgTemplate& WordTimeRecordTemplate()
{
    static const DlgTemplate tmpl = {IDD_WORD_TIME_RECORD,
                                     "单词详细记录",
                                     257,
                                     237,
                                     "宋体",
                                     9,
                                     0,
                                     {{DlgCtrlKind::Placeholder, IDC_WORD_HTML, {7, 20, 243, 190}, "", 0, ""}}};
    return tmpl;
}
