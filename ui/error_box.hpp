#pragma once
// Errors never cross Qt's event dispatch: every handler runs inside Guarded, which shows an
// error that escapes it in an error box and lets the program go on. A fault of the simulation
// is shown in its German words.

#include "simulation/fpu_errors.hpp"
#include "texts/fault_texts.hpp"

#include <QString>

#include <exception>
#include <functional>

class QWidget;

namespace keilfeld {

// Modal box: the message as text, the application title as caption, a stop icon, one OK.
void ShowErrorBox(QWidget* parent, const QString& message);

template <class Handler>
void Guarded(QWidget* parent, Handler&& handler) noexcept
{
    try {
        handler();
    } catch (const EFault& fault) {
        const std::string_view text = FaultText(fault.Kind());
        ShowErrorBox(parent, QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
    } catch (const std::exception& error) {
        ShowErrorBox(parent, QString::fromUtf8(error.what()));
    } catch (...) {
        ShowErrorBox(parent, QStringLiteral("Unbekannter Fehler"));
    }
}

}  // namespace keilfeld
