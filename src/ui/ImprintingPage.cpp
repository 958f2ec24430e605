/*
 * Builds the Imprinting page as two equal halves side by side, split by a sunken vertical line.
 * half() makes each channel's box from a Half, which gathers that channel's ImprintingHalf,
 * condition grid, Imprint button model and picture model from the page model. Each box holds the
 * condition grid on the left. On its right is a column of the title, the frequency edit, two
 * buttons, the message box and the picture.
 */
#include "ui/ImprintingPage.h"

#include "app/ImprintingPageModel.h"
#include "health/ImprintingHalf.h"
#include "ui/Bindings.h"
#include "ui/GridView.h"
#include "ui/HealthViews.h"
#include "ui/PictureView.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

ImprintingPage::ImprintingPage(ImprintingPageModel& page, QWidget* parent) : QWidget(parent)
{
    // Half holds references to the page model's objects for the given channel, not copies.
    const auto channel = [&page](int ch) {
        return Half{page.half(ch), page.conditions(ch), page.imprint(ch), page.picture(ch)};
    };
    const Half channel1 = channel(1);
    const Half channel2 = channel(2);
    setObjectName(QStringLiteral("ImprintingPage"));
    auto* h = new QHBoxLayout(this);
    h->setContentsMargins(6, 6, 6, 6);
    h->setSpacing(10);
    // Both halves get stretch 1, so they share the width equally, and the line takes only its own
    // width.
    h->addWidget(half(channel1), 1);
    auto* line = new QFrame(this);
    line->setFrameShape(QFrame::VLine);
    line->setFrameShadow(QFrame::Sunken);
    h->addWidget(line);
    h->addWidget(half(channel2), 1);
}

QWidget* ImprintingPage::half(const Half& h)
{
    auto* box = new QWidget(this);
    // The name follows the half's channel, so channel 2's box is "Channel2".
    box->setObjectName(QStringLiteral("Channel%1").arg(h.half.channel()));
    auto* list = new GridView(&h.conditions, box);
    // The first column is fixed at 216 pixels, and the last column takes the rest.
    list->setColumnWidth(0, 216);
    list->horizontalHeader()->setStretchLastSection(true);

    auto* controls = new QVBoxLayout;
    controls->setSpacing(4);
    auto* title = new QLabel(box);
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    Bindings::label(title, &h.half.title);
    controls->addWidget(title);
    controls->addWidget(new QLabel(QStringLiteral("Frequency Hz"), box));
    auto* edit = new QLineEdit(box);
    edit->setAlignment(Qt::AlignCenter);
    Bindings::edit(edit, &h.half.frequencyEdit);
    controls->addWidget(edit);
    // Imprint comes first, then Cancel.
    for (ButtonModel* b : {&h.imprint, &h.half.cancel}) {
        auto* button = new QPushButton(box);
        Bindings::button(button, b);
        controls->addWidget(button);
    }
    QLabel* messages = HealthViews::messageBox(h.half.messages, box);
    messages->setFixedSize(144, 96);
    controls->addWidget(messages);
    auto* picture = new PictureView(&h.picture, box);
    picture->setFixedSize(144, 169);
    controls->addWidget(picture);
    // The stretch keeps the controls packed at the top when the half is taller than they are.
    controls->addStretch(1);

    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(list, 1);
    row->addLayout(controls);
    return box;
}
