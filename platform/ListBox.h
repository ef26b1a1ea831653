#pragma once
// A list box of text items with one current item, in the manner of a classic
// list box: remove all, set all, append, insert, delete, move one, find by
// whole text ignoring letter case. The items are the control's own state; the Qt view mirrors it.
#include "platform/RepaintPoster.h"

#include <QListView>
#include <QStringList>

class ListBoxModel;

class ListBox : public QListView {
    Q_OBJECT
public:
    explicit ListBox(QWidget* parent);
    ~ListBox() override;

    int count() const { return static_cast<int>(m_items.size()); }
    QString item(int i) const { return m_items.value(i); }
    const QStringList& items() const { return m_items; }

    void clear();                              // removes all items; no current item
    void append(const QString& s);
    void insert(int i, const QString& s);      // i clamped to 0 .. count
    void remove(int i);                        // out of range: nothing
    void move(int from, int to);               // moves one item; keeps the others' order
    void setItems(const QStringList& items);   // remove all, then append each
    // The lowest index whose text equals s as a whole, ignoring letter case;
    // -1 if none.
    int indexOf(const QString& s) const;

    // The current (highlighted) item, -1 for none.
    int itemIndex() const { return m_itemIndex; }
    void setItemIndex(int i);                  // out of range: none

protected:
    void changeEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // Repaints rows first .. last once the current command is over.
    void refreshRows(int first, int last);

    ListBoxModel* m_model;
    QStringList m_items;
    int m_itemIndex = -1;
    // The items are of one size, one below the other: the height of one,
    // measured once per font, places every row without asking the view.
    int rowHeight();
    QRect rowsRect(int first, int last);
    int m_rowHeight = 0;
    RepaintPoster m_repaints;
};
