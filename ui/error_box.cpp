/*
 * Shows a critical message box and returns only once it is closed, running a nested event loop
 * meanwhile.
 */
#include "ui/error_box.hpp"

#include <QCoreApplication>
#include <QMessageBox>

namespace keilfeld {

void ShowErrorBox(QWidget* parent, const QString& message)
{
    QMessageBox box(QMessageBox::Critical, QCoreApplication::applicationName(), message, QMessageBox::Ok, parent);
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
}

}  // namespace keilfeld
