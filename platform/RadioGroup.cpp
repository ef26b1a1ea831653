/*
 * Keeps a column of radio buttons in step with one item index, where -1 means that none is chosen.
 * The position of an item in the list is also its button's id in the group. User clicks and
 * setItemIndex both end in m_itemIndex and clicked(), which is emitted only when the index
 * changes.
 */
#include "platform/RadioGroup.h"

#include <QButtonGroup>
#include <QRadioButton>
#include <QStyle>

RadioGroup::RadioGroup(const QString& caption, const QStringList& items, QWidget* parent)
    : QGroupBox(caption, parent), m_buttons(new QButtonGroup(this))
{
    m_buttons->setExclusive(true);
    for (int i = 0; i < items.size(); ++i) {
        auto* button = new QRadioButton(items.at(i), this);
        button->setObjectName(QStringLiteral("%1Item%2").arg(objectName()).arg(i));
        m_buttons->addButton(button, i);
    }
    connect(m_buttons, &QButtonGroup::idClicked, this, [this](int id) {
        // A click on the button already chosen is reported by the group too; it changes nothing
        // here.
        if (id == m_itemIndex)
            return;
        m_itemIndex = id;
        emit clicked();
    });
    layoutButtons();
}

void RadioGroup::setItemIndex(int i)
{
    if (i < 0 || i >= count())
        i = -1;
    if (i == m_itemIndex)
        return;
    // Stored before the signal, so that a handler reading itemIndex() gets the new item.
    m_itemIndex = i;
    if (i >= 0) {
        m_buttons->button(i)->setChecked(true);
    } else if (QAbstractButton* checked = m_buttons->checkedButton()) {
        // An exclusive group refuses to uncheck its checked button, so exclusivity is lifted for
        // that one call.
        m_buttons->setExclusive(false);
        checked->setChecked(false);
        m_buttons->setExclusive(true);
    }
    // setChecked() does not raise idClicked, so the signal is emitted here.
    emit clicked();
}

int RadioGroup::count() const
{
    return static_cast<int>(m_buttons->buttons().size());
}

QString RadioGroup::itemText(int i) const
{
    const QAbstractButton* button = m_buttons->button(i);
    return button ? button->text() : QString();
}

void RadioGroup::resizeEvent(QResizeEvent* event)
{
    QGroupBox::resizeEvent(event);
    layoutButtons();
}

void RadioGroup::layoutButtons()
{
    // The items share the area below the caption evenly, one row each.
    const int n = count();
    if (n == 0)
        return;
    const int top = fontMetrics().height() + 4;
    const int left = 8;
    // At least one pixel per item, however low the box is.
    const int usable = qMax(n, height() - top - 4);
    const int step = usable / n;
    for (int i = 0; i < n; ++i) {
        QAbstractButton* button = m_buttons->button(i);
        const int h = button->sizeHint().height();
        // Centres the button in its row: with top 20, step 25 and a button 17 high, the rows start
        // at 20, 45, 70 and the buttons at 24, 49, 74.
        button->setGeometry(left, top + i * step + (step - h) / 2, width() - 2 * left, h);
    }
}

