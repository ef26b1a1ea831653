#pragma once
// A translation for the tests of the live language switch: every Russian
// text of the given contexts comes out as "[text]" (marked()), any other
// text untranslated, as from a translation with entries for the Russian
// texts alone. It needs no translation file, so a test sees exactly which
// texts went through the translation and which stayed as they are.
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QTranslator>

#include <utility>

class MarkingTranslator : public QTranslator {
public:
    explicit MarkingTranslator(QStringList contexts) : m_contexts(std::move(contexts)) {}

    static QString marked(const QString& text) { return QLatin1Char('[') + text + QLatin1Char(']'); }

    bool isEmpty() const override { return false; }

    QString translate(const char* context, const char* sourceText, const char* disambiguation = nullptr,
                      int n = -1) const override
    {
        Q_UNUSED(disambiguation);
        Q_UNUSED(n);
        static const QRegularExpression cyrillic(QStringLiteral("[\\x{0400}-\\x{04FF}]"));
        const QString text = QString::fromUtf8(sourceText);
        if (!m_contexts.contains(QString::fromLatin1(context)) || !text.contains(cyrillic))
            return QString();
        return marked(text);
    }

private:
    QStringList m_contexts;
};
