/*
 * Installs Qt's Chinese catalogues as translators owned by the application object. LoadCatalogue
 * prefers a real Traditional catalogue. Otherwise it loads the Simplified one, wrapped in
 * CTraditionalTranslator when a converter is given. InstallQtTranslations first removes what
 * Installed() recorded from the previous call, then sets the locale and installs each catalogue
 * that loads.
 */
#include "platform/qttranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QPointer>
#include <QTranslator>

#include <memory>
#include <vector>

namespace {

// The catalogues of the Qt modules the programs show texts of.
constexpr const char* kCatalogues[] = {"qtbase", "qtmultimedia", "qtwebengine"};

// A Simplified Chinese catalogue read out in Traditional characters.
class CTraditionalTranslator : public QTranslator {
public:
    explicit CTraditionalTranslator(TraditionalConverter convert, QObject* pParent)
        : QTranslator(pParent), m_convert(std::move(convert))
    {
    }

    QString translate(const char* pContext, const char* pSource, const char* pDisambiguation, int n) const override
    {
        const QString text = QTranslator::translate(pContext, pSource, pDisambiguation, n);
        // An empty result is passed on unconverted, so it still means that this catalogue has no
        // text for the source.
        return text.isEmpty() ? text : m_convert(text);
    }

private:
    TraditionalConverter m_convert;
};

std::vector<QPointer<QTranslator>>& Installed()
{
    // A QPointer entry becomes null when its translator is deleted elsewhere, for instance along
    // with the application, so the next call skips it.
    static std::vector<QPointer<QTranslator>> installed;
    return installed;
}

std::unique_ptr<QTranslator> LoadCatalogue(const QString& strName, bool bTraditional,
                                           const TraditionalConverter& toTraditional)
{
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    if (bTraditional) {
        auto pOwn = std::make_unique<QTranslator>();
        if (pOwn->load(strName + QStringLiteral("_zh_TW"), folder))
            return pOwn;
    }
    std::unique_ptr<QTranslator> pSimplified;
    // Traditional without a converter falls back to the plain Simplified catalogue.
    if (bTraditional && toTraditional)
        pSimplified = std::make_unique<CTraditionalTranslator>(toTraditional, nullptr);
    else
        pSimplified = std::make_unique<QTranslator>();
    if (pSimplified->load(strName + QStringLiteral("_zh_CN"), folder))
        return pSimplified;
    return nullptr;
}

}  // namespace

int InstallQtTranslations(bool bTraditional, const TraditionalConverter& toTraditional)
{
    for (QPointer<QTranslator>& pOld : Installed()) {
        if (pOld) {
            QCoreApplication::removeTranslator(pOld);
            delete pOld;
        }
    }
    Installed().clear();

    // zh_TW or zh_CN becomes the default locale even when no catalogue loads.
    QLocale::setDefault(QLocale(QLocale::Chinese, bTraditional ? QLocale::Taiwan : QLocale::China));
    for (const char* pName : kCatalogues) {
        std::unique_ptr<QTranslator> pTranslator = LoadCatalogue(QString::fromLatin1(pName), bTraditional, toTraditional);
        if (!pTranslator)
            continue;
        // The application owns the translators from here on: they must outlive every window.
        pTranslator->setParent(QCoreApplication::instance());
        QCoreApplication::installTranslator(pTranslator.get());
        // Installed() keeps only a non-owning QPointer; the object is deleted by the next call or,
        // through the parent set above, with the application.
        Installed().emplace_back(pTranslator.release());
    }
    return static_cast<int>(Installed().size());
}
