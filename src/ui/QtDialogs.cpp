#include "ui/QtDialogs.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>

namespace {
const QString Title = QStringLiteral("Zelvora 5");
}

void QtDialogs::showMessage(const QString& text)
{
    QMessageBox::information(m_parent, Title, text, QMessageBox::Ok);
}

void QtDialogs::showError(const QString& text)
{
    QMessageBox::critical(m_parent, Title, text, QMessageBox::Ok);
}

QString QtDialogs::openFile(const QString& title, const QString& folder, const QString& filter)
{
    return QFileDialog::getOpenFileName(m_parent, title, folder, filter);
}

QString QtDialogs::saveFile(const QString& title, const QString& folder, const QString& filter)
{
    return QFileDialog::getSaveFileName(m_parent, title, folder, filter);
}
