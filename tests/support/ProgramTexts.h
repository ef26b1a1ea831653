#pragma once
// The fixed texts the program shows, as the tests expect them: written out
// here once, never taken from the program's own constants, so that a test
// of a text cannot agree with a wrong one.
#include <QChar>
#include <QString>
#include <QStringList>

namespace Texts {

// The window's title, also the product name of the about box.
inline const QString WindowTitle = QStringLiteral("Симулятор Виртуальной Памяти");

// Command names of the listing.
inline const QString Simple = QStringLiteral("Простая команда");
inline const QString Data = QStringLiteral("Доступ к данным");
inline const QString Jump = QStringLiteral("Передача управления");

// Status texts of the page table.
inline const QString Memory = QStringLiteral("      Memory");
inline const QString Disk = QStringLiteral("        Disk ");

// Title rows of the tables.
inline const QStringList ListingTitles = {QStringLiteral("Вирт. стр."), QStringLiteral("Смещение"),
                                          QStringLiteral("Команда"), QStringLiteral("Номер вирт. стр. "),
                                          QStringLiteral("Смещение"), QStringLiteral(" ")};
inline const QStringList PageTitles = {QStringLiteral("Вирт. адрес(DISK)"), QStringLiteral("MEM/DISK"),
                                       QStringLiteral("Физ. адрес(MEM)")};
inline const QStringList LfuTitles = {QStringLiteral("Счетчик"), QStringLiteral("Физ. стр")};

// The run command's message past the last instruction.
inline const QString EndOfFile = QStringLiteral(" Конец Файла... ");

// The parameter dialog's messages, in the order of its checks.
inline const QString BadFileSize = QStringLiteral("Неверный размер рабочего файла !!! ");
inline const QString ZeroPageSize = QStringLiteral("Размер страниц не может быть 0 !!! ");
inline const QString ZeroFrames = QStringLiteral("Количество физических страниц не может быть 0 !!! ");
inline const QString ZeroJumps = QStringLiteral("Количество переходов должно быть больше 0");
inline const QString FramesNotBelowPages =
    QStringLiteral("Количество требуемых Виртуальных Страниц меньше количества физических !!! ") + QChar(13)
    + QStringLiteral("( невозможна откачка страниц )");
inline const QString ZeroAccesses = QStringLiteral("Количество обращений должно быть больше 0");
inline const QString TooManyInstructions =
    QStringLiteral("Количество виртуальных страниц, умноженное на размер страницы (в килобайтах), не может быть "
                   "больше 6553: в файле не может быть больше 65535 команд");

// The conversion error of a text that is no number.
inline QString NotAnInteger(const QString& text)
{
    return QStringLiteral("'%1' is not a valid integer value.").arg(text);
}

} // namespace Texts
