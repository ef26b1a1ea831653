/*
 * Runs a handler and turns the exceptions it catches into error boxes, after which the caller
 * carries on normally.
 */
#include "platform/ErrorHandler.h"

#include "platform/Errors.h"
#include "platform/MessageBox.h"

#include <QCoreApplication>
#include <QString>
#include <new>

void RunGuarded(const std::function<void()>& handler)
{
    try {
        handler();
    } catch (const PlatformError& e) {
        // This clause has to stay above the one for std::exception, PlatformError's base, which
        // would otherwise match first.
        ShowMessage(MessageType::Error, e.text());
    } catch (const std::bad_alloc&) {
        ShowMessage(MessageType::Error,
                    QCoreApplication::translate("ErrorHandler", "Недостаточно памяти для выполнения команды."));
    } catch (const std::exception& e) {
        ShowMessage(MessageType::Error, QString::fromUtf8(e.what()));
    }
}
