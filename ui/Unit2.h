#pragma once
// The parameter dialog: the five numbers of a simulation, checked on
// acceptance before the main window is reset and the parameters applied.
#include <QDialog>

class QLabel;
class QPushButton;
class QTabWidget;
class QWidget;
class FilteredEdit;
class TVMSimulator;

class TSimParamDialog : public QDialog {
    Q_OBJECT
public:
    explicit TSimParamDialog(TVMSimulator* mainWindow);

    void OkButton1Click();
    void CancelButton1Click();
    // Passes backspace and the digits; any other character becomes QChar().
    static void KeyPress(QChar& key);
    void EditClick(FilteredEdit* sender);

    QTabWidget* PageControl1 = nullptr;
    QWidget* TabSheet1 = nullptr;
    QWidget* TabSheet2 = nullptr;
    FilteredEdit* FileSize = nullptr;
    FilteredEdit* NumJumps = nullptr;
    FilteredEdit* NumAcces = nullptr;
    FilteredEdit* SharedPhPages = nullptr;
    FilteredEdit* PageSize = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label4 = nullptr;
    QLabel* Label5 = nullptr;
    QPushButton* OkButton1 = nullptr;
    QPushButton* CancelButton1 = nullptr;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void FormCreate();
    // Sets every text of the dialog in the interface's language.
    void retranslateUi();
    // Values the parameter block cannot hold: the first one found is shown
    // in an information box and the result is false.
    bool checkSupportedRange(int virtualPages, int pageSizeKb, int physicalPages, int jumps,
                             int accesses) const;

    TVMSimulator* m_mainWindow;
};
