// The artwork that several pictures share: the board's background, the raised square tiles, the
// pictograms of the square kinds, the pieces and the small panel marks.
#pragma once

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QRectF>

namespace media {

// --- the board ----------------------------------------------------------------------------------
// The whole board without anything that changes during a game: table, diamond, plain squares,
// the two ends and the side plates. Made once; every overlay takes its patch from here.
const QImage& BoardBackground();
// The background under a rectangle of the board, as an opaque image of that size.
QImage BackgroundPatch(const QRect& rect);

// A raised square tile filling r (32 x 32 on the board), with the given face colour.
void DrawTile(QPainter& p, const QRectF& r, const QColor& face);
// A raised 32 x 32 square tile with the given face colour; transparent round its corners.
QImage TileImage(const QColor& face);
// The face colour that a square of the given kind shows (0 plain, 1-4 the pictured kinds).
QColor FaceColor(int kind);

// --- pictograms -------------------------------------------------------------------------------
// Each draws into a square box; they read from 12 pixels up to 30.
void DrawMushroom(QPainter& p, const QRectF& box);
void DrawSake(QPainter& p, const QRectF& box);
void DrawTurnArrow(QPainter& p, const QRectF& box);
void DrawQuestion(QPainter& p, const QRectF& box);
// The pictogram of a square kind 1-4.
void DrawKind(QPainter& p, int kind, const QRectF& box);

// --- pieces and marks
// ----------------------------------------------------------------------------- A side's piece
// centred in a 20 x 20 box: a rounded body with a nose (and eyes) towards the heading, as the
// heading looks on the diamond (0 up-right, 1 up-left, 2 down-left, 3 down-right).
void DrawPiece(QPainter& p, QPointF centre, int side, int heading, bool bright, double scale = 1);
// The mark of one turn of rest.
void DrawRestMark(QPainter& p, const QRectF& box);
// The board player types: 0 the computer, 1 a person.
void DrawPlayerType(QPainter& p, int type, const QRectF& box, const QColor& color);

} // namespace media
