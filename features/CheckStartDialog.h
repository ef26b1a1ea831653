#pragma once
// What turning the check mode on asks: the student's name and group, kept
// while the program runs, and the form of the check, practice or exam
// (fixed when the open task names it).
#include "analysis/StudentWork.h"

#include <QDialog>

class QDialogButtonBox;
class QLabel;
class QLineEdit;
class QRadioButton;

// The answers of the dialog, or what it proposes.
struct CheckStart {
    CheckForm form = CheckForm::Practice;
    StudentIdentity identity;
};

class CheckStartDialog : public QDialog {
    Q_OBJECT
public:
    // Proposes start; with formFixed the form cannot be changed.
    CheckStartDialog(const CheckStart& start, bool formFixed, QWidget* parent);

    // What is entered: the name and group with white space trimmed.
    CheckStart start() const;

    QLineEdit* NameEdit = nullptr;
    QLineEdit* GroupEdit = nullptr;
    QRadioButton* PracticeButton = nullptr;
    QRadioButton* ExamButton = nullptr;
    QLabel* Notice = nullptr; // why OK is not offered, or what the exam means
    QDialogButtonBox* Buttons = nullptr;

protected:
    void changeEvent(QEvent* event) override;

private:
    void retranslateUi();
    void follow();

    QLabel* m_nameLabel = nullptr;
    QLabel* m_groupLabel = nullptr;
    QLabel* m_formLabel = nullptr;
    bool m_formFixed = false;
};
