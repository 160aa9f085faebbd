// nuporan_media_tool <resources folder>
//
// Renders every picture, sound and cursor of the game into the resources folder, checks each
// picture against the size the game cuts from it, and writes the contact sheet for review.
// Exits with a non-zero status (and so fails the build) when anything cannot be made.
#include "media/Catalogue.h"
#include "media/Wav.h"

#include <QDir>
#include <QGuiApplication>
#include <QImage>

#include <cstdio>
#include <filesystem>
#include <vector>

namespace {

bool OnlyBlackAndWhite(const QImage& image) {
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y) & 0xFFFFFF;
            if (p != 0 && p != 0xFFFFFF) return false;
        }
    return true;
}

int Fail(const char* what, const char* name) {
    std::fprintf(stderr, "nuporan_media_tool: %s: %s\n", name, what);
    return 1;
}

} // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: nuporan_media_tool <resources folder>\n");
        return 2;
    }
    const std::filesystem::path out = argv[1];
    std::error_code error;
    std::filesystem::create_directories(out / "cursors", error);
    if (error) return Fail("cannot make the folder", argv[1]);
    const auto file = [&out](const std::string& name) {
        return QString::fromStdString((out / name).string());
    };

    std::vector<QImage> rendered;
    for (const media::PictureSpec& spec : media::Pictures()) {
        QImage image = spec.Render();
        if (image.width() != spec.Width || image.height() != spec.Height)
            return Fail("rendered at the wrong size", spec.Name);
        if (spec.Usage == media::Use::Mask && !OnlyBlackAndWhite(image))
            return Fail("a mask must be pure black and white", spec.Name);
        // Every picture is opaque: the game reads a transparent pixel as white.
        image = image.convertToFormat(QImage::Format_RGB32);
        if (!image.save(file(std::string(spec.Name) + ".png"), "PNG"))
            return Fail("cannot write the picture", spec.Name);
        rendered.push_back(image);
    }

    for (const media::SoundSpec& spec : media::Sounds()) {
        if (!media::WriteWav(out / (std::string(spec.Name) + ".wav"), spec.Render()))
            return Fail("cannot write the sound", spec.Name);
    }

    for (const media::CursorSpec& spec : media::Cursors()) {
        QImage image = spec.Render();
        image.setText("hotspot", QString("%1,%2").arg(spec.HotSpot.x()).arg(spec.HotSpot.y()));
        const std::string name = "cursors/" + std::to_string(spec.Number) + ".png";
        if (!image.save(file(name), "PNG")) return Fail("cannot write the cursor", name.c_str());
    }

    if (!media::ContactSheet(rendered).save(file("contact-sheet.png"), "PNG"))
        return Fail("cannot write", "contact-sheet.png");
    return 0;
}
