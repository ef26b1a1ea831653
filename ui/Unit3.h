#pragma once
// The about box: the product, its version, the credits and a description.
#include <QDialog>

class QFrame;
class QLabel;
class QPushButton;

class TAboutBox : public QDialog {
    Q_OBJECT
public:
    explicit TAboutBox(QWidget* parent);

    QFrame* Panel1 = nullptr;
    QLabel* Emblem = nullptr;
    QLabel* ProductCaption = nullptr;
    QLabel* ProductName = nullptr;
    QLabel* VersionCaption = nullptr;
    QLabel* Version = nullptr;
    QLabel* CommentsCaption = nullptr;
    QLabel* Comments1 = nullptr;
    QLabel* Comments2 = nullptr;
    QPushButton* CloseButton = nullptr;

    // The credit lines: a caption (the role) and a name each.
    static constexpr int CreditCount = 4;

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // Sets every text of the box in the interface's language.
    void retranslateUi();

    QLabel* m_creditCaptions[CreditCount] = {};
    QLabel* m_credits[CreditCount] = {};
};
