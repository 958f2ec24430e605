/*
 * Builds the Frequencies page from a FrequencyReference. A bold heading and a note show the
 * model's labels, and a tool row holds the search edit, three bound buttons and a read-only
 * indicator. The reference grid sits below, in a vertical layout that gives it all spare height.
 * Every widget is bound to its model through Bindings or HealthViews.
 */
#include "ui/FrequenciesPage.h"

#include "health/FrequencyReference.h"
#include "ui/Bindings.h"
#include "ui/GridView.h"
#include "ui/HealthViews.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

FrequenciesPage::FrequenciesPage(FrequencyReference& page, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FrequenciesPage"));
    auto* heading = new QLabel(this);
    QFont bold = heading->font();
    bold.setBold(true);
    // The window's font may be sized in pixels (then it has no point size).
    if (bold.pointSizeF() > 0)
        bold.setPointSizeF(bold.pointSizeF() * 1.2);
    else
        bold.setPixelSize(qRound(bold.pixelSize() * 1.2));
    heading->setFont(bold);
    Bindings::label(heading, &page.heading);
    auto* note = new QLabel(this);
    Bindings::label(note, &page.note);

    auto* tools = new QHBoxLayout;
    auto* search = new QLineEdit(this);
    search->setMinimumWidth(240);
    Bindings::edit(search, &page.Edit4);
    tools->addWidget(search);
    // The buttons follow the search box in the order listed, each at least 100 pixels wide.
    for (ButtonModel* b : {&page.Button40, &page.Button41, &page.Button43}) {
        auto* button = new QPushButton(this);
        button->setMinimumWidth(100);
        Bindings::button(button, b);
        tools->addWidget(button);
    }
    tools->addSpacing(12);
    tools->addWidget(HealthViews::indicator(page.NxRadioButton1, this));
    tools->addStretch(1);

    m_list = new GridView(&page.NextGrid7, this);
    // GridView hides the vertical header, so it is turned back on here.
    m_list->verticalHeader()->setVisible(true); // the row indicator
    m_list->verticalHeader()->setDefaultSectionSize(m_list->fontMetrics().height() + 6);
    // The first two columns get fixed widths, and the last section then stretches to the view's
    // width.
    m_list->setColumnWidth(0, 110);
    m_list->setColumnWidth(1, 895);
    m_list->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    m_list->horizontalHeader()->setStretchLastSection(true);

    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(6, 4, 6, 4);
    v->setSpacing(4);
    v->addWidget(heading);
    v->addWidget(note);
    v->addLayout(tools);
    // Stretch 1 gives the grid all the height the other rows leave.
    v->addWidget(m_list, 1);
}
