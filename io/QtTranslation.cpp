/*
 * Loads Qt's own Russian texts and hands the translator to the application object, which must
 * already exist when InstallQtRussian is called.
 */
#include "io/QtTranslation.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

std::unique_ptr<QTranslator> LoadQtRussian()
{
    auto translator = std::make_unique<QTranslator>();
    if (!translator->load(QLocale(QLocale::Russian), QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return nullptr;
    return translator;
}

bool InstallQtRussian()
{
    std::unique_ptr<QTranslator> translator = LoadQtRussian();
    if (!translator)
        return false;
    // Owned by the application from here on.
    translator->setParent(QCoreApplication::instance());
    // release() gives up the smart pointer's claim, since the parent now deletes the translator.
    return QCoreApplication::installTranslator(translator.release());
}
