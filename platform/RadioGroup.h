#pragma once
// A group box of radio buttons with one chosen item (itemIndex); emits
// clicked() when the user changes the chosen item.
#include <QGroupBox>
#include <QStringList>

class QButtonGroup;

class RadioGroup : public QGroupBox {
    Q_OBJECT
public:
    RadioGroup(const QString& caption, const QStringList& items, QWidget* parent);

    int itemIndex() const { return m_itemIndex; }
    // Chooses an item from the program; emits clicked() when it changes.
    void setItemIndex(int i);
    int count() const;
    QString itemText(int i) const;

signals:
    void clicked();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void layoutButtons();

    QButtonGroup* m_buttons;
    int m_itemIndex = -1;
};

