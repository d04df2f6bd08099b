#pragma once

// The one place where the word module's pages and dialogs are registered. A folder that
// builds a sub-page or one of the dialogs of WordModuleHooks adds its line in
// wordsubpages.cpp and touches nothing else of the main page.

#include "words/mainpage/wordmodulehooks.h"

#include <array>

class CPropertyPageEx2;
class QWidget;

inline constexpr int kWordSubPageCount = 13;

struct WordSubPageInfo {
    int nTemplateId;      // the sub-page's dialog resource
    const char* pszName;  // caption of the bar item that shows it (GBK)
};

// In the order of the main page's sub-page list.
extern const std::array<WordSubPageInfo, kWordSubPageCount> kWordSubPages;

// Constructs sub-page nIndex (0..kWordSubPageCount-1) as a child of pParent; not yet
// created. Null for any other index.
CPropertyPageEx2* ConstructWordSubPage(int nIndex, QWidget* pParent);

// The registered dialogs.
WordModuleHooks DefaultWordModuleHooks();
