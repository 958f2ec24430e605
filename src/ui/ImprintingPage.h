#pragma once

#include <QWidget>

class GridModel;
class ImprintingPageModel;
class ImprintingHalf;
class PictureModel;
class ButtonModel;

// The Imprinting page: "Channel 1:" on the left and "Channel 2:" on the right, each half
// with its condition list, the frequency edit, "Imprint", "Cancel", the message box
// (144 x 96) and the picture (144 x 169), all from the page model. The user's actions go
// to the models. UI thread only.
class ImprintingPage : public QWidget {
    Q_OBJECT
public:
    explicit ImprintingPage(ImprintingPageModel& page, QWidget* parent = nullptr);

private:
    struct Half {
        ImprintingHalf& half;
        GridModel& conditions;
        ButtonModel& imprint;
        PictureModel& picture;
    };

    QWidget* half(const Half& h);
};
