#include "app/mainwindow.h"

#include "app/textlabel.h"
#include "model/axisscale.h"
#include "model/viewtexts.h"
#include "platform/vbnumber.h"

#include <QLineEdit>

void MainWindow::drawAxisScale()
{
    const QStringList texts = scaleLabelTexts(rangeValue(rangeBottomBox->text()), rangeValue(rangeTopBox->text()));
    for (std::size_t k = 0; k < scaleLabels.size(); ++k)
        scaleLabels[k]->setCaption(texts[k]);
}

namespace {

// The five time labels from the left; a text missing from `texts` leaves its label blank.
void setTimeLabels(MainWindow& form, const QStringList& texts)
{
    for (std::size_t k = 0; k < form.timeLabels.size(); ++k)
        form.timeLabels[k]->setCaption(texts.value(k));
}

} // namespace

void MainWindow::updateTimeLabels()
{
    setTimeLabels(*this, timeLabelTexts(records(), state.ViewStart, state.LabelStride));
}

void MainWindow::blankTimeLabels()
{
    setTimeLabels(*this, {});
}
