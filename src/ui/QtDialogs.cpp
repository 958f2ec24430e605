#include "ui/QtDialogs.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QRegularExpression>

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

// A file saved under another suffix may still be opened.
QString QtDialogs::openFile(const QString& title, const QString& folder, const QString& filter)
{
    return QFileDialog::getOpenFileName(m_parent, title, folder, filter + QStringLiteral(";;All files (*)"));
}

// A name typed without a suffix gets the filter's (".txt"), before the dialog asks about
// overwriting, so that the open dialog's filter shows the file.
QString QtDialogs::saveFile(const QString& title, const QString& folder, const QString& filter)
{
    QFileDialog dialog(m_parent, title, folder, filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    const qsizetype star = filter.indexOf(QStringLiteral("*."));
    if (star >= 0)
        dialog.setDefaultSuffix(
            filter.mid(star + 2).section(QRegularExpression(QStringLiteral("[ );]")), 0, 0));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}
