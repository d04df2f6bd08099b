#pragma once

// A sub-page of the word module that is not built yet: an empty page that names itself,
// so that a click on its bar item shows where it will be.

#include "uikit/navigation/propertypageex2.h"

#include <string>

class CWordPlaceholderPage : public CPropertyPageEx2 {
    Q_OBJECT

public:
    // strName: GBK caption of the page.
    CWordPlaceholderPage(int nIDTemplate, std::string strName, QWidget* pParent = nullptr);

    const std::string& GetName() const { return m_strName; }

protected:
    void paintEvent(QPaintEvent* pEvent) override;

private:
    std::string m_strName;
};
