/*
 * Builds the simulator's main window, fills in its texts and answers its parameter, reset,
 * strategy, picture, about and quit commands. Construction goes in steps: menu and controls are
 * created without captions, retranslateUi gives them their texts, and then the commands are
 * connected. A listing comes in through the parameter dialog or through ShowProgram, and both ways
 * end in showListing, which opens the tables and enables Load; ResetSimulation takes that back.
 * The simulation's numbers live in the global SimParams, so ShowProgram resets before it applies
 * new ones.
 */
#include "ui/Unit1.h"

#include "model/CastFun.h"
#include "model/SimParams.h"
#include "platform/AccessibleTable.h"
#include "platform/ErrorHandler.h"
#include "platform/FilteredEdit.h"
#include "platform/Fonts.h"
#include "platform/ListBox.h"
#include "platform/RadioGroup.h"
#include "platform/SavePictureDialog.h"
#include "platform/ScreenPlacement.h"
#include "platform/WindowPicture.h"
#include "ui/Unit2.h"
#include "ui/Unit3.h"
#include "ui/VertGrid1.h"

#include <QAbstractButton>
#include <QAction>
#include <QCoreApplication>
#include <QEvent>
#include <QFileInfo>
#include <QFrame>
#include <QGuiApplication>
#include <QIcon>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QShowEvent>
#include <QTabWidget>

#include <cstddef>
#include <utility>

// The pictures are compiled into the static library; a reference from code
// that is always linked keeps them in the program.
static void initResources()
{
    // The macro declares a function of the global namespace, so it must not be used inside a
    // namespace; that is why this helper stands outside the unnamed one.
    Q_INIT_RESOURCE(resources);
}

namespace {

// The outer size, with the window manager's frame; showEvent works out the inner size from it.
constexpr int WindowWidth = 690;
constexpr int WindowHeight = 637;

// Returns the widget with its own type, so that a control can be created, named, placed and stored
// in its field in one expression. The coordinates are those of the parent: the client area or a
// tab's sheet.
template <typename W>
W* place(W* widget, const char* name, int left, int top, int width, int height)
{
    widget->setObjectName(QString::fromLatin1(name));
    widget->setGeometry(left, top, width, height);
    return widget;
}

// The caption stays empty here and comes from setSheetText, so that a change of language goes the
// same way as the first filling. The tab widget owns the sheet.
QWidget* addSheet(QTabWidget* panel, const char* name)
{
    auto* sheet = new QWidget(panel);
    sheet->setObjectName(QString::fromLatin1(name));
    panel->addTab(sheet, QString());
    return sheet;
}

// Finds the tab by its sheet and not by a number, which also works while the tab is hidden, as
// hiding a tab does not renumber the others.
void setSheetText(QTabWidget* panel, QWidget* sheet, const QString& caption)
{
    panel->setTabText(panel->indexOf(sheet), caption);
}

// The title rows of the tables. They are the tables' data (the undo keeps
// them with the cells below) and stay Russian in the cells; the grids show
// them translated. A blank title is no text to translate.
const char* const ListingTitles[] = {QT_TRANSLATE_NOOP("TVMSimulator", "Вирт. стр."),
                                     QT_TRANSLATE_NOOP("TVMSimulator", "Смещение"),
                                     QT_TRANSLATE_NOOP("TVMSimulator", "Команда"),
                                     QT_TRANSLATE_NOOP("TVMSimulator", "Номер вирт. стр. "),
                                     QT_TRANSLATE_NOOP("TVMSimulator", "Смещение"),
                                     " "};
const char* const PageTitles[] = {QT_TRANSLATE_NOOP("TVMSimulator", "Вирт. адрес(DISK)"), "MEM/DISK",
                                  QT_TRANSLATE_NOOP("TVMSimulator", "Физ. адрес(MEM)")};
const char* const LfuTitles[] = {QT_TRANSLATE_NOOP("TVMSimulator", "Счетчик"),
                                 QT_TRANSLATE_NOOP("TVMSimulator", "Физ. стр")};
// The command names as the listing's cells hold them; they are the keys by which their
// translations are found.
const char* const CommandNames[] = {CmdSimpleSource, CmdDataSource, CmdJumpSource};

// The array's length is deduced from the argument, so a title added to a table is picked up
// without a count to keep in step.
template <std::size_t N>
QStringList sourceTexts(const char* const (&sources)[N])
{
    QStringList texts;
    for (const char* source : sources)
        texts << QString::fromUtf8(source);
    return texts;
}

// The texts of a table as its cells keep them beside the texts shown for
// them in the interface's language, only those that differ.
using ShownTexts = std::vector<std::pair<QString, QString>>;

// translate() returns the source text when it has no translation, so such texts are left out and
// an empty result means there is nothing to replace. A title that occurs twice, as "Смещение"
// does, gives two equal pairs, of which shownText uses the first.
template <std::size_t N>
ShownTexts translated(const char* const (&sources)[N])
{
    ShownTexts texts;
    for (const char* source : sources) {
        const QString kept = QString::fromUtf8(source);
        const QString shown = QCoreApplication::translate("TVMSimulator", source);
        if (shown != kept)
            texts.emplace_back(kept, shown);
    }
    return texts;
}

// Matches the whole cell text, and a text without an entry is shown as it is. The search is
// linear, which suits the handful of titles and commands.
QString shownText(const ShownTexts& texts, const QString& text)
{
    for (const auto& [kept, shown] : texts)
        if (kept == text)
            return shown;
    return text;
}

// Shows a grid's title row, and the commands of its command column (-1 for
// none), in the interface's language; in the language the cells are
// written in the grid draws its cells as they are.
void showTranslated(StringGrid* grid, ShownTexts titles, ShownTexts commands = {}, int commandColumn = -1)
{
    if (titles.empty() && commands.empty()) {
        // Takes away the function set for an earlier language; otherwise the grid would go on
        // showing the old translations.
        grid->setDisplayText({});
        return;
    }
    // The texts move into the function, because the grid calls it while painting, long after this
    // call has returned. It changes what is drawn and leaves the cells as they are.
    grid->setDisplayText([titles = std::move(titles), commands = std::move(commands),
                          commandColumn](int col, int row, const QString& text) {
        if (row == 0)
            return shownText(titles, text);
        // Columns count from 0, so the default of -1 matches none and only the title row is
        // translated.
        if (col == commandColumn)
            return shownText(commands, text);
        return text;
    });
}

// Gives a grid its columns, titles and labels as the form stores them.
void setUpGrid(TVertGrid* grid, const QList<int>& widths, const QStringList& titles,
               const QString& firstLabel, bool fixedHorzLine)
{
    // The number of columns has to be set before the widths, which are given by column index.
    grid->setFixedCols(0);
    grid->setColCount(static_cast<int>(widths.size()));
    for (int c = 0; c < widths.size(); ++c)
        grid->setColWidth(c, widths.at(c));
    grid->setLineOptions(true, fixedHorzLine, true, false);
    grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The first label repeats the title of the first column; the other four are single blanks.
    grid->loadLabels({firstLabel, QStringLiteral(" "), QStringLiteral(" "), QStringLiteral(" "),
                      QStringLiteral(" ")});
    grid->loadTitles(titles);
}

// Empties rows 1 .. RowCount-1 and leaves the title row and one empty row.
void shrinkToTitle(TVertGrid* grid)
{
    // The rows are emptied before the count is cut, because row 1 survives the cut and would keep
    // its old text. With 351 rows, rows 1 to 350 are emptied and rows 0 and 1 remain.
    grid->beginUpdate();
    grid->replaceRows(1, grid->rowCount() - 1); // each row emptied
    grid->setRowCount(2);
    grid->endUpdate();
}

} // namespace

TVMSimulator::TVMSimulator(QWidget* parent) : QMainWindow(parent)
{
    // Must come before the first ":/" path is used, which is the window icon just below.
    initResources();
    setObjectName(QStringLiteral("VMSimulator"));
    setWindowIcon(QIcon(QStringLiteral(":/emblem-256.png")));
    setFont(UiFont(11));
    resize(WindowWidth, WindowHeight);

    createMenu();
    createControls();
    // Needs all the menu items and controls to exist, since it sets a text on each of them without
    // a null check.
    retranslateUi();
    connectCommands();
    FormCreate();

    // The other two forms, created after the main window, live as long as it.
    SimParamDialog = new TSimParamDialog(this);
    AboutBox = new TAboutBox(this);
}

TVMSimulator::~TVMSimulator()
{
    FormDestroy();
}

// Creates the menu items without texts. The order of the calls is the order on the bar.
void TVMSimulator::createMenu()
{
    QMenuBar* bar = menuBar();
    bar->setObjectName(QStringLiteral("MainMenu1"));
    Initialize1 = bar->addMenu(QString());
    Initialize1->setObjectName(QStringLiteral("Initialize1"));
    Simparameters1 = Initialize1->addAction(QString());
    Simparameters1->setObjectName(QStringLiteral("Simparameters1"));
    Erase1 = Initialize1->addAction(QString());
    Erase1->setObjectName(QStringLiteral("Erase1"));
    Load = bar->addAction(QString());
    Load->setObjectName(QStringLiteral("Load"));
    // Off until there is a listing: showListing turns it on and ResetSimulation turns it off.
    Load->setEnabled(false);
    Run = bar->addAction(QString());
    Run->setObjectName(QStringLiteral("Run"));
    Run->setEnabled(false);
    About = bar->addAction(QString());
    About->setObjectName(QStringLiteral("About"));
    Quit1 = bar->addAction(QString());
    Quit1->setObjectName(QStringLiteral("Quit1"));
}

void TVMSimulator::createControls()
{
    m_client = new QWidget(this);
    m_client->setObjectName(QStringLiteral("ClientArea"));
    m_client->setAutoFillBackground(true);
    setCentralWidget(m_client);
    // eventFilter watches the client area's size through this, to keep the bevel as wide as the
    // area.
    m_client->installEventFilter(this);

    Bevel1 = place(new QFrame(m_client), "Bevel1", 0, 0, WindowWidth, 7);
    Bevel1->setFrameShape(QFrame::HLine);
    Bevel1->setFrameShadow(QFrame::Raised);

    FilePanel = place(new QTabWidget(m_client), "FilePanel", 4, 7, 457, 267);
    FileMap = addSheet(FilePanel, "FileMap");
    FilePanel->hide();

    PagePanel = place(new QTabWidget(m_client), "PagePanel", 11, 280, 302, 289);
    PageTable = addSheet(PagePanel, "PageTable");
    PagePanel->hide();

    StackPanel = place(new QTabWidget(m_client), "StackPanel", 320, 280, 145, 247);
    LRUStackPanel = addSheet(StackPanel, "LRUStackPanel");
    LFUStackPanel = addSheet(StackPanel, "LFUStackPanel");
    FIFOStackPanel = addSheet(StackPanel, "FIFOStackPanel");
    // Leaves the LRU tab alone visible, to agree with item 0 chosen for the strategy group below.
    // The two must be changed together.
    StackPanel->setTabVisible(1, false);
    StackPanel->setTabVisible(2, false);
    StackPanel->setCurrentIndex(0);
    StackPanel->hide();

    Label6 = place(new QLabel(LRUStackPanel), "Label6", 0, 5, 49, 13);
    Label6->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    LRUStack = place(new ListBox(LRUStackPanel), "LRUStack", 0, 18, 79, 196);
    LRUStack->setFont(MonoFont(11));
    {
        // Without a colour group the colour applies to the active, inactive and disabled states
        // alike.
        QPalette pal = LRUStack->palette();
        pal.setColor(QPalette::Text, Qt::black);
        LRUStack->setPalette(pal);
    }

    // This grid is a child of its sheet, so it appears and disappears with the tab and needs no
    // show() or hide() of its own.
    LFUStack = place(new TVertGrid(LFUStackPanel), "LFUStack", 1, 4, 135, 201);
    setUpGrid(LFUStack, {57, 73}, sourceTexts(LfuTitles), QString::fromUtf8(LfuTitles[0]), true);

    Label7 = place(new QLabel(FIFOStackPanel), "Label7", 4, 8, 49, 13);
    FIFOStack = place(new ListBox(FIFOStackPanel), "FIFOStack", 4, 24, 79, 189);

    BitRun = place(new QPushButton(m_client), "BitRun", 465, 27, 150, 54);
    BitRun->setFont(UiFont(15, true));
    {
        // One icon with a picture for each state, so setEnabled() alone switches the picture.
        QIcon icon;
        icon.addFile(QStringLiteral(":/bitrun.png"), QSize(), QIcon::Normal);
        icon.addFile(QStringLiteral(":/bitrun_disabled.png"), QSize(), QIcon::Disabled);
        BitRun->setIcon(icon);
        BitRun->setIconSize(QSize(32, 32));
        // Sets the active and inactive groups only, so a disabled button keeps the palette's own
        // colour for disabled text.
        QPalette pal = BitRun->palette();
        pal.setColor(QPalette::Active, QPalette::ButtonText, Qt::black);
        pal.setColor(QPalette::Inactive, QPalette::ButtonText, Qt::black);
        BitRun->setPalette(pal);
    }
    BitRun->setEnabled(false);

    // The grid is a child of the client area and not of the FileMap sheet. It lies over the panel
    // because it is created after it, and its rectangle fits inside: the panel spans x from 4 to
    // 461, the grid from 8 to 457. So it has to be shown and hidden separately from the panel.
    WorkMemoryGrid = place(new TVertGrid(m_client), "WorkMemoryGrid", 8, 39, 449, 226);
    setUpGrid(WorkMemoryGrid, {64, 64, 138, 92, 84, 64}, sourceTexts(ListingTitles),
              QString::fromUtf8(ListingTitles[0]), false);
    WorkMemoryGrid->hide();

    // Placed over PagePanel in the same way as the listing over its own panel, and for that reason
    // created later.
    PageState = place(new TVertGrid(m_client), "PageState", 20, 308, 285, 245);
    setUpGrid(PageState, {99, 67, 113}, sourceTexts(PageTitles), QString::fromUtf8(PageTitles[0]), false);
    PageState->hide();

    SaveImageBtn = place(new QPushButton(m_client), "SaveImageBtn", 468, 244, 146, 25);

    // LRU, LFU, FIFO, RND: the item index is the place in the group's list.
    QStringList strategies;
    // ShowStrategyTab uses the item's index as a tab number, so the first three strategies of the
    // group must stay in the order of the sheets LRU, LFU, FIFO.
    for (const StrategyId strategy : StrategiesIn(StrategyPlace::Group))
        strategies << StrategyTitle(strategy);
    UpLoadSt = new RadioGroup(QString(), strategies, m_client);
    place(UpLoadSt, "UpLoadSt", 476, 292, 121, 165);
    // The group's signal is not connected yet, so this choice does not reach UpLoadStClick; the
    // matching tab was set by hand above.
    UpLoadSt->setItemIndex(0);

    UnDoBtn = place(new QPushButton(m_client), "UnDoBtn", 468, 180, 145, 25);
    // There is no step to take back in a new window.
    UnDoBtn->setEnabled(false);

    SaveFormImage = new SavePictureDialog(this);
    SaveFormImage->setObjectName(QStringLiteral("SaveFormImage"));

    // Holds the addresses of the fields, so that the loop can store the new labels in them. They
    // stand 16 pixels apart: Label1 at 84, Label5 at 84 + 16 * 4 = 148, ending at 164, above the
    // undo button at 180.
    QLabel** labels[] = {&Label1, &Label2, &Label3, &Label4, &Label5};
    for (int i = 0; i < 5; ++i) {
        // The name is held in a variable because constData() points into it; place() makes its own
        // copy before the loop goes on.
        const QByteArray name = "Label" + QByteArray::number(i + 1);
        *labels[i] = place(new QLabel(m_client), name.constData(), 472, 84 + 16 * i, 210, 16);
        (*labels[i])->setFont(UiFont(13));
    }
    JoinAccessibleText({Label1, Label2, Label3, Label4, Label5}); // one sentence for a screen reader

    // Each call puts the second widget right after the first, so the pairs have to form one chain
    // and keep this order.
    setTabOrder(FilePanel, PagePanel);
    setTabOrder(PagePanel, StackPanel);
    setTabOrder(StackPanel, BitRun);
    setTabOrder(BitRun, WorkMemoryGrid);
    setTabOrder(WorkMemoryGrid, PageState);
    setTabOrder(PageState, SaveImageBtn);
    setTabOrder(SaveImageBtn, UpLoadSt);
    setTabOrder(UpLoadSt, UnDoBtn);
}

// Called once from the constructor and again at each change of language, so it may only set texts:
// anything created or connected here would be doubled. The tables' cells are not rewritten; their
// display functions are replaced instead.
void TVMSimulator::retranslateUi()
{
    setWindowTitle(tr("Симулятор Виртуальной Памяти"));

    Initialize1->setTitle(tr("Инициализация"));
    Simparameters1->setText(tr("Параметры Симулятора"));
    Erase1->setText(tr("Сброс параметров"));
    Load->setText(tr("Загрузка"));
    Run->setText(tr("Выполнение"));
    About->setText(tr("Авторы"));
    Quit1->setText(tr("Выход"));

    setSheetText(FilePanel, FileMap, tr("Содержание файла"));
    setSheetText(PagePanel, PageTable, tr("Таблица Виртуальных Страниц"));
    setSheetText(StackPanel, LRUStackPanel, tr("LRU Стек"));
    setSheetText(StackPanel, LFUStackPanel, tr("LFU Стек"));
    setSheetText(StackPanel, FIFOStackPanel, tr("FIFO Стек"));
    Label6->setText(tr("Физ. стр."));
    Label7->setText(tr("Физ. стр."));

    BitRun->setText(tr("Выполнение"));
    SaveImageBtn->setText(tr("Сохранить изображение"));
    UpLoadSt->setTitle(tr("Стратегия отгрузки"));
    UnDoBtn->setText(tr("Один шаг назад"));

    // One sentence over five labels, a line each.
    const QStringList help = tr("Вы всегда можете изменить \n"
                                "ход выполнения программы,\n"
                                "выделив строку, которую\n"
                                "хотите исполнить и  нажав\n"
                                "кнопку \"Выполнение\"")
                                 .split(QLatin1Char('\n'));
    QLabel* const labels[] = {Label1, Label2, Label3, Label4, Label5};
    // A translation may break the sentence differently. With three lines Label4 and Label5 become
    // empty; lines after the fifth are not shown.
    for (int i = 0; i < 5; ++i)
        labels[i]->setText(i < help.size() ? help.at(i) : QString());

    // What a screen reader says of each control.
    FilePanel->setAccessibleName(tr("Содержание файла"));
    FilePanel->setAccessibleDescription(tr("Листинг программы, которую выполняет симулятор"));
    WorkMemoryGrid->setAccessibleName(tr("Листинг программы"));
    WorkMemoryGrid->setAccessibleDescription(tr("Команды программы по строкам; выделенная строка выполнится следующей"));
    PagePanel->setAccessibleName(tr("Таблица Виртуальных Страниц"));
    PagePanel->setAccessibleDescription(tr("Виртуальные страницы программы и кадры, в которых они находятся"));
    PageState->setAccessibleName(tr("Таблица виртуальных страниц"));
    PageState->setAccessibleDescription(tr("Для каждой виртуальной страницы: в памяти ли она и в каком кадре"));
    StackPanel->setAccessibleName(tr("Стек стратегии"));
    StackPanel->setAccessibleDescription(tr("Порядок кадров, по которому стратегия выбирает кадр для замены"));
    LRUStack->setAccessibleName(tr("LRU Стек"));
    LRUStack->setAccessibleDescription(tr("Кадры от последнего обращения к самому давнему"));
    LFUStack->setAccessibleName(tr("LFU Стек"));
    LFUStack->setAccessibleDescription(tr("Кадры и число обращений к каждому"));
    FIFOStack->setAccessibleName(tr("FIFO Стек"));
    FIFOStack->setAccessibleDescription(tr("Кадры в порядке загрузки страниц в них"));
    BitRun->setAccessibleName(tr("Выполнение"));
    BitRun->setAccessibleDescription(tr("Выполняет выделенную строку листинга"));
    UnDoBtn->setAccessibleName(tr("Один шаг назад"));
    UnDoBtn->setAccessibleDescription(tr("Отменяет последнюю выполненную команду"));
    SaveImageBtn->setAccessibleName(tr("Сохранить изображение"));
    SaveImageBtn->setAccessibleDescription(tr("Сохраняет изображение окна в файл"));
    UpLoadSt->setAccessibleName(tr("Стратегия отгрузки"));
    UpLoadSt->setAccessibleDescription(tr("Стратегия выбора кадра для замены при страничном прерывании"));
    // The group's buttons have no fields of their own and are found as its children. Each is named
    // by its caption, and the description adds that it is a strategy.
    for (QAbstractButton* item : UpLoadSt->findChildren<QAbstractButton*>()) {
        item->setAccessibleName(item->text());
        item->setAccessibleDescription(tr("Стратегия отгрузки %1").arg(item->text()));
    }

    // Column 2 is the command column, the third of ListingTitles; it is the one whose cells below
    // the title are translated too.
    showTranslated(WorkMemoryGrid, translated(ListingTitles), translated(CommandNames), 2);
    showTranslated(PageState, translated(PageTitles));
    showTranslated(LFUStack, translated(LfuTitles));
}

void TVMSimulator::changeEvent(QEvent* event)
{
    // Qt sends this event when a translator is installed or removed, so an open window changes its
    // language at once.
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
    QMainWindow::changeEvent(event);
}

// The menu's Run and the BitRun button lead to the same handler, so both have to be enabled and
// disabled together wherever the state changes.
void TVMSimulator::connectCommands()
{
    connect(Simparameters1, &QAction::triggered, this, Guarded([this] { Simparameters1Click(); }));
    connect(Erase1, &QAction::triggered, this, Guarded([this] { Erase1Click(); }));
    connect(Load, &QAction::triggered, this, Guarded([this] { LoadClick(); }));
    connect(Run, &QAction::triggered, this, Guarded([this] { RunClick(); }));
    connect(About, &QAction::triggered, this, Guarded([this] { AboutClick(); }));
    connect(Quit1, &QAction::triggered, this, Guarded([this] { Quit1Click(); }));
    connect(BitRun, &QPushButton::clicked, this, Guarded([this] { RunClick(); }));
    connect(UnDoBtn, &QPushButton::clicked, this, Guarded([this] { UnDoBtnClick(); }));
    connect(SaveImageBtn, &QPushButton::clicked, this, Guarded([this] { SaveImageBtnClick(); }));
    connect(UpLoadSt, &RadioGroup::clicked, this, Guarded([this] { UpLoadStClick(); }));
    // A callback and not a signal: the handler answers through canSelect, which is passed by
    // reference.
    PageState->setOnSelectCell([this](int col, int row, bool& canSelect) {
        PageStateSelectCell(col, row, canSelect);
    });
}

void TVMSimulator::FormCreate()
{
    releaseSnapshot();
    BitRun->setEnabled(false);
}

void TVMSimulator::FormDestroy()
{
    releaseSnapshot();
}

void TVMSimulator::releaseSnapshot()
{
    // Assigning an empty snapshot drops the tables kept in the old one. It does not touch the undo
    // button, which has to be switched separately.
    Undo = TableSnapshot();
}

void TVMSimulator::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    // A window gets a show event each time it is shown again, for instance after being hidden;
    // without this test it would jump back to the centre from wherever the user had moved it.
    if (m_placed)
        return;
    m_placed = true;
    // The stated size is the outer size: take the frame off where a window
    // manager adds one, then centre the window on its screen.
    const QSize frameExtra = frameGeometry().size() - geometry().size();
    // For example, a frame that adds 16 by 39 pixels gives an inner size of 674 by 598, and so 690
    // by 637 outside. It has to come before the centring, which depends on the final size.
    if (!frameExtra.isEmpty())
        resize(WindowWidth - frameExtra.width(), WindowHeight - frameExtra.height());
    CentreOnScreen(this);
}

bool TVMSimulator::eventFilter(QObject* watched, QEvent* event)
{
    // The bevel spans the client area's width, whatever else shares the
    // window beside it (a dock widget takes its room from the client area).
    if (watched == m_client && Bevel1 && event->type() == QEvent::Resize)
        Bevel1->setGeometry(0, 0, m_client->width(), Bevel1->height());
    // The event is passed on and not swallowed, so the client area still handles its own resize.
    return QMainWindow::eventFilter(watched, event);
}

// exec() returns when the user has closed the dialog. A cancelled dialog skips both calls, so the
// listing, the loaded program and the buttons stay as they were.
void TVMSimulator::Simparameters1Click()
{
    if (SimParamDialog->exec() == QDialog::Accepted) {
        GenerateListing();
        showListing();
    }
    SimParamDialog->close();
}

void TVMSimulator::showListing()
{
    FilePanel->show();
    PagePanel->show();
    StackPanel->show();
    WorkMemoryGrid->show();
    PageState->show();
    // Comes after the show() calls, as a widget that is not visible does not get the keyboard
    // focus at once.
    WorkMemoryGrid->setFocus();
    Load->setEnabled(true);
    // Sent last, so that its receivers find the tables on show and Load enabled.
    emit parametersAccepted();
}

// Shows a program given as data, without asking the user. The numbers are turned into texts once,
// since ApplyParameters and the dialog's edits both take them as texts.
void TVMSimulator::ShowProgram(const ProgramParameters& p, const std::vector<ProgramRow>& rows)
{
    const QString virtualPages = QString::number(p.virtualPages);
    const QString jumps = QString::number(p.jumps);
    const QString pageSize = QString::number(p.pageSizeKb);
    const QString frames = QString::number(p.physicalFrames);
    const QString accesses = QString::number(p.dataAccesses);
    // Has to come first: it clears SimParams and the tables, and after ApplyParameters or
    // WriteListing it would wipe out what they set. It also turns off Run and undo, which
    // showListing leaves alone.
    ResetSimulation();
    ApplyParameters(virtualPages, jumps, pageSize, frames, accesses);
    // The dialog's edits get the same values, so that the next time it opens it offers the
    // parameters of the program on show.
    SimParamDialog->FileSize->setText(virtualPages);
    SimParamDialog->NumJumps->setText(jumps);
    SimParamDialog->PageSize->setText(pageSize);
    SimParamDialog->SharedPhPages->setText(frames);
    SimParamDialog->NumAcces->setText(accesses);
    WriteListing(rows);
    showListing();
}

ProgramParameters TVMSimulator::CurrentParameters() const
{
    // An instruction count of zero, as a reset leaves it, means there is no program. The default
    // parameters are returned then, although SimParams may still hold numbers such as the
    // accesses.
    if (SimParams.InstructionCount == 0)
        return ProgramParameters();
    ProgramParameters p;
    p.virtualPages = SimParams.VirtualPages;
    p.jumps = SimParams.Jumps;
    // SimParams keeps the page size in bytes; here it goes back to kilobytes, the unit in which
    // ShowProgram takes it.
    p.pageSizeKb = SimParams.PageBytes / BytesPerKilobyte;
    p.physicalFrames = SimParams.PhysicalPages;
    p.dataAccesses = SimParams.Accesses;
    return p;
}

void TVMSimulator::Erase1Click()
{
    ResetSimulation();
}

// Returns the window to the state before a listing, except that the emptied grids stay on show,
// and the chosen strategy and the texts in the parameter dialog are kept.
void TVMSimulator::ResetSimulation()
{
    ClearSimParams();
    Run->setEnabled(false);
    BitRun->setEnabled(false);
    Load->setEnabled(false);
    // Has to empty the grids itself, as hiding the panels does not cover them: they are not the
    // panels' children.
    shrinkToTitle(WorkMemoryGrid);
    shrinkToTitle(PageState);
    LRUStack->clear();
    // The snapshot belongs to tables of the old size; an undo into the new
    // ones would write rows that no longer match.
    UnDoBtn->setEnabled(false);
    FilePanel->hide();
    PagePanel->hide();
    StackPanel->hide();
    // Sent after the tables and buttons have changed, so receivers see the finished reset, and
    // before the repaint, so that what they change can be painted with it.
    emit simulationReset();
    // The reset is shown at once, as a repaint of the window shows it, but
    // only what changed is painted: the window's pending updates, now.
    QEvent updateRequest(QEvent::UpdateRequest);
    QCoreApplication::sendEvent(this, &updateRequest);
}

// The cast to an unsigned number turns an index of -1, no item chosen, into 65535, which matches
// no tab.
void TVMSimulator::UpLoadStClick()
{
    ShowStrategyTab(static_cast<std::uint16_t>(UpLoadSt->itemIndex()));
}

void TVMSimulator::ShowStrategyTab(std::uint16_t index)
{
    // Shows the tab with this index and hides the rest. For RND the index is 3 and the tabs are 0
    // to 2, so all of them are hidden.
    for (int i = 0; i < StackPanel->count(); ++i)
        StackPanel->setTabVisible(i, i == index);
    // Without this test RND would ask for a tab that does not exist.
    if (index < StackPanel->count())
        StackPanel->setCurrentIndex(index);
}

void TVMSimulator::SaveImageBtnClick()
{
    // The folder of the last saved picture is passed along with the program's own folder, so that
    // the dialog can open in a sensible place before the first save too.
    SaveFormImage->setInitialDir(PictureStartFolder(m_lastSaveFolder, QCoreApplication::applicationDirPath()));
    if (!SaveFormImage->execute())
        return;
    const QString fileName = ForceExtension(SaveFormImage->fileName(), QStringLiteral(".bmp"));
    // Sent before the picture is taken, so that receivers can still bring the window up to date.
    emit aboutToCapture();
    // The picture is of the client area, so the menu bar and the window's frame are not in it.
    SaveBitmapFile(CapturePicture(m_client), fileName);
    // Remembered after the save, so a cancelled dialog leaves the earlier folder in place.
    m_lastSaveFolder = QFileInfo(fileName).absolutePath();
}

void TVMSimulator::AboutClick()
{
    AboutBox->exec();
    AboutBox->close();
}

void TVMSimulator::Quit1Click()
{
    close();
}
