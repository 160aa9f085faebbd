// The render function of every picture; the catalogue lists them with their geometry.
#pragma once

#include <QImage>

namespace media {

// The board and its pieces.
QImage BackPict();
QImage CellTypePict();
QImage CellBlockPict();
QImage ResultPict();
QImage GameTypePict();
QImage WheelPict();
QImage WheelMaskPict();
QImage WheelCenterPict();
QImage SelectPict();
QImage SelectMaskPict();
QImage StartPictN();
QImage StartPictR();
QImage StartPictD();
QImage StartMaskPict();

// The bottom panel and the record badges.
QImage TurnPict();
QImage PlayerPict();
QImage TypePict();
QImage HoldPict();
QImage PanelMaskPict();
QImage PlayerEntry0Pict();
QImage PlayerEntry1Pict();

// The About and help windows.
QImage IconPict();
QImage ZentorikPict();
QImage TargetSystemPict();
QImage HelpPict();

} // namespace media
