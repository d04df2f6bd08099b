#include "resources/spoken/spokendialogs.h"

namespace {

DlgTemplate ChildPage(int nID)
{
    return {nID, "", 430, 280, "宋体", 9, DlgStyle::Child,
            {{DlgCtrlKind::Placeholder, IDC_SPOKEN_HTML, {0, 0, 430, 280}, "", 0, ""}}};
}

}  // namespace

const DlgTemplate& SpokenMainPageTemplate()
{
    static const DlgTemplate tmpl = {IDD_SPOKEN_MAIN, "", 520, 280, "宋体", 9, DlgStyle::Child, {}};
    return tmpl;
}

const DlgTemplate& DialogPageTemplate()
{
    static const DlgTemplate tmpl = ChildPage(IDD_DIALOG_PAGE);
    return tmpl;
}

const DlgTemplate& SentencePageTemplate()
{
    static const DlgTemplate tmpl = ChildPage(IDD_SENTENCE_PAGE);
    return tmpl;
}
