/*
 * Writes fixture PNGs whose pixels encode the picture, column and row they came from, then
 * compares the board's pixels against them. FixturePixel works out each colour from the Pictures
 * table, and WriteBoardMedia renders that same function into files, so BoardShows can name the
 * source cell behind any board pixel. UseBoardMedia builds the folder once per process and makes
 * it the resources folder. BoardViewTest::SetUp calls it, and TearDown restores the default
 * folder. OpenBoard connects the board's callbacks to its recorders before opening it and making
 * its offscreen picture.
 */
#include "BoardMedia.h"

#include "platform/ResourcesFolder.h"

#include "common/TempFolder.h"

#include <QImage>
#include <QString>

#include <memory>

namespace boardtest {

namespace {

struct Geometry {
    Art Of;
    const char* File;
    int Width;
    int Height;
    int CellWidth;
    int CellHeight;
    bool Framed; // a white frame around each cell: drawn with white left out
};

// Rows must follow the order of Art, because GeometryOf indexes this array by the enum's value.
const Geometry Pictures[] = {
    {Art::Back, "BackPict", 384, 384, 384, 384, false},
    {Art::Result, "ResultPict", 50, 200, 50, 50, false},
    {Art::GameType, "GameTypePict", 64, 28, 64, 28, false},
    {Art::Wheel, "WheelPict", 80, 560, 80, 80, false},
    {Art::WheelCenter, "WheelCenterPict", 10, 20, 10, 10, false},
    {Art::Turn, "TurnPict", 26, 26, 13, 13, false},
    {Art::Player, "PlayerPict", 13, 26, 13, 13, true},
    {Art::Type, "TypePict", 12, 36, 12, 12, false},
    {Art::Hold, "HoldPict", 48, 36, 0, 12, false}, // columns of its own, see ColumnOf
    {Art::CellType, "CellTypePict", 30, 150, 30, 30, false},
    {Art::CellBlock, "CellBlockPict", 80, 80, 20, 20, true},
    {Art::Select, "SelectPict", 100, 60, 33, 60, true},
    {Art::StartBase, "StartPictD", 46, 46, 46, 46, false},
    {Art::StartNormal, "StartPictN", 46, 46, 46, 46, false},
    {Art::StartPushed, "StartPictR", 46, 46, 46, 46, false},
    {Art::Entry0, "PlayerEntry0Pict", 80, 30, 80, 30, false},
    {Art::Entry1, "PlayerEntry1Pict", 80, 30, 80, 30, false},
};

const Geometry& GeometryOf(Art art) {
    return Pictures[static_cast<int>(art)];
}

// The rest strip is read from x 0 by side 0 and from x 18 by side 1, 30 wide each: three bands
// tell the two reads apart.
int ColumnOf(const Geometry& g, int x) {
    // Hold's CellWidth is 0, so this branch keeps the division below from ever running for it; for
    // example, x 20 falls in band 1.
    if (g.Of == Art::Hold) return x < 18 ? 0 : (x < 30 ? 1 : 2);
    return x / g.CellWidth;
}

bool InFrame(const Geometry& g, int x, int y) {
    if (!g.Framed) return false;
    // Coordinates are taken within one cell. For CellBlock's 20-wide cells, x 21 gives cx 1 and x
    // 38 gives cx 18, and both lie in the 2-pixel frame.
    const int cx = x % g.CellWidth;
    const int cy = y % g.CellHeight;
    return cx < 2 || cx >= g.CellWidth - 2 || cy < 2 || cy >= g.CellHeight - 2;
}

void Save(const QImage& image, const std::filesystem::path& file) {
    std::filesystem::create_directories(file.parent_path());
    // A fatal assertion only returns from Save, so WriteBoardMedia goes on writing the other files
    // after a failed save.
    ASSERT_TRUE(image.save(QString::fromStdString(file.string()), "PNG")) << file;
}

template <typename White>
void WriteMask(const std::filesystem::path& file, int width, int height, White white) {
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, white(x, y) ? qRgb(255, 255, 255) : qRgb(0, 0, 0));
    Save(image, file);
}

void WriteCursor(const std::filesystem::path& file, QRgb colour) {
    QImage image(16, 16, QImage::Format_ARGB32);
    image.fill(colour);
    // Records a hotspot of (1, 1) for the cursor as PNG text metadata.
    image.setText(QStringLiteral("hotspot"), QStringLiteral("1,1"));
    Save(image, file);
}

} // namespace

const char* FileOf(Art art) {
    return GeometryOf(art).File;
}

platform::Color FixturePixel(Art art, int x, int y) {
    const Geometry& g = GeometryOf(art);
    if (InFrame(g, x, y)) return platform::RGB(255, 255, 255);
    // Red comes from the picture, green from the column and blue from the row. For Wheel (index 3)
    // at x 10, y 170: red 50, green 40, and blue 30 + 20 * (170 / 80) = 70.
    return platform::RGB(20 + 10 * static_cast<int>(art), 40 + 40 * ColumnOf(g, x),
                         30 + 20 * (y / g.CellHeight));
}

bool WheelMaskWhite(int x, int y) {
    return x < 20 && y < 20;
}
bool SelectMaskWhite(int, int y) {
    return y >= 50;
}
bool PanelMaskWhite(int x, int) {
    return x < 50;
}

void WriteBoardMedia(const std::filesystem::path& folder, const std::set<std::string>& leftOut) {
    // Names are matched against the Pictures files and the mask and cursor names used below.
    const auto wanted = [&leftOut](const std::string& name) { return !leftOut.count(name); };
    for (const Geometry& g : Pictures) {
        if (!wanted(g.File)) continue;
        QImage image(g.Width, g.Height, QImage::Format_RGB32);
        for (int y = 0; y < g.Height; ++y) {
            for (int x = 0; x < g.Width; ++x) {
                const platform::Color c = FixturePixel(g.Of, x, y);
                image.setPixel(x, y, qRgb(c.Red, c.Green, c.Blue));
            }
        }
        Save(image, folder / (std::string(g.File) + ".png"));
    }
    if (wanted("WheelMaskPict")) WriteMask(folder / "WheelMaskPict.png", 80, 80, WheelMaskWhite);
    if (wanted("SelectMaskPict"))
        WriteMask(folder / "SelectMaskPict.png", 100, 60, SelectMaskWhite);
    if (wanted("PanelMaskPict")) WriteMask(folder / "PanelMaskPict.png", 384, 54, PanelMaskWhite);
    if (wanted("StartMaskPict")) {
        WriteMask(folder / "StartMaskPict.png", 46, 46,
                  [](int x, int y) { return x < 3 || x >= 43 || y < 3 || y >= 43; });
    }
    if (wanted("cursors/168")) WriteCursor(folder / "cursors" / "168.png", qRgba(0, 0, 0, 255));
    if (wanted("cursors/169")) WriteCursor(folder / "cursors" / "169.png", qRgba(90, 90, 90, 255));
}

void UseBoardMedia() {
    // This is built on first use only, and the folder lives until the process exits. The path is
    // still set on every call, because TearDown resets it.
    static const std::unique_ptr<testutil::TempFolder> media = [] {
        auto folder = std::make_unique<testutil::TempFolder>();
        WriteBoardMedia(folder->Path());
        return folder;
    }();
    platform::ResourcesFolder::SetFolder(media->Path());
}

void PrintTo(const Shows& s, std::ostream* os) {
    *os << "(" << s.X << ", " << s.Y << ") showing " << FileOf(s.Of) << " at (" << s.SourceX << ", "
        << s.SourceY << ")";
}

std::vector<Shows> CellAt(Art art, int x, int y, int width, int height, int sourceX, int sourceY) {
    // Subtracting 4 puts the far corner on the fourth pixel from the cell's right and bottom
    // edges, matching the 3-pixel inset of the near corner.
    const int right = width - 4;
    const int bottom = height - 4;
    return {
        {x + width / 2, y + height / 2, art, sourceX + width / 2, sourceY + height / 2},
        {x + 3, y + 3, art, sourceX + 3, sourceY + 3},
        {x + right, y + bottom, art, sourceX + right, sourceY + bottom},
    };
}

ScriptedPointer::ScriptedPointer() {
    State.X = 5;
    State.Y = 5;
    // The source refers to this object, so the destructor clears it; copying is deleted for the
    // same reason.
    platform::Pointer::SetSource([this](const platform::Window*) { return State; });
}

ScriptedPointer::~ScriptedPointer() {
    platform::Pointer::SetSource({});
}

OpenBoard::OpenBoard() {
    // The recorders are installed before Event_Open, so anything raised while the board opens is
    // already captured.
    Game.SoundQueued = [this](BoardSound sound) { Sounds.push_back(sound); };
    RequestPlayerChange = [this](int side) { Requests.push_back(side); };
    GameStarted = [this] { ++Starts; };
    SetBounds(0, 0, 384, 384);
    Event_Open();
    CreateOffscreen(8, true);
}

::testing::AssertionResult BoardShows(const OpenBoard& board, const std::vector<Shows>& points) {
    for (const Shows& p : points) {
        const platform::Color want = FixturePixel(p.Of, p.SourceX, p.SourceY);
        const platform::Color got = board.At(p.X, p.Y);
        // Only the first mismatching point is reported, with the colour found and the fixture
        // pixel it was expected to show.
        if (got != want) {
            ::testing::Message m;
            m << "at (" << p.X << ", " << p.Y << ") the board shows rgb(" << got.Red << ", "
              << got.Green << ", " << got.Blue << "), not " << FileOf(p.Of) << " at (" << p.SourceX
              << ", " << p.SourceY << ")";
            return ::testing::AssertionFailure() << m;
        }
    }
    return ::testing::AssertionSuccess();
}

void BoardViewTest::SetUp() {
    UseBoardMedia();
}

void BoardViewTest::TearDown() {
    platform::ResourcesFolder::UseDefault();
}

} // namespace boardtest
