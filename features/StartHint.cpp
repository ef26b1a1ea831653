/*
 * Shows a rich-text label over a given area whenever the listing widget is hidden, by watching
 * that widget's events, and rebuilds its wording and accessible text on a language change.
 */
#include "features/StartHint.h"

#include "platform/Fonts.h"

#include <QEvent>
#include <QTextDocument>

StartHint::StartHint(QWidget* listing, const QRect& area, QWidget* parent)
    : QLabel(parent), m_listing(listing)
{
    setObjectName(QStringLiteral("StartHint"));
    setGeometry(area);
    setFont(UiFont(13));
    setWordWrap(true);
    setAlignment(Qt::AlignCenter);
    setMargin(24);
    setTextFormat(Qt::RichText);
    retranslateUi();
    listing->installEventFilter(this);
    // The filter reports only later changes, so the listing's present state is taken over once
    // here.
    follow();
}

void StartHint::retranslateUi()
{
    setText(tr("<p><b>С чего начать</b></p>"
               "<p>1. «Инициализация → Параметры Симулятора…» (Ctrl+N): задайте пять чисел.</p>"
               "<p>2. «Загрузка» (Ctrl+L): страницы 0, 1, 2, … займут кадры 0, 1, 2, …</p>"
               "<p>3. «Выполнение» (меню, кнопка или F5): одна команда за щелчок.</p>"));
    // One text for a screen reader: the paragraphs' words, without the markup.
    QTextDocument plain;
    // Reads back the text just set, so setText() has to come first; simplified() then joins the
    // paragraphs' line breaks into single spaces.
    plain.setHtml(text());
    setAccessibleName(plain.toPlainText().simplified());
    setAccessibleDescription(tr("Подсказка на месте листинга, пока параметры не заданы"));
}

void StartHint::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
    QLabel::changeEvent(event);
}

bool StartHint::eventFilter(QObject* watched, QEvent* event)
{
    // These two events follow the listing's own show or hide, even while its parent is not
    // visible.
    if (watched == m_listing && (event->type() == QEvent::ShowToParent || event->type() == QEvent::HideToParent))
        follow();
    return QLabel::eventFilter(watched, event);
}

void StartHint::follow()
{
    // isHidden() rather than !isVisible(), which would also be true while just the window is not
    // shown.
    setVisible(m_listing->isHidden());
}
