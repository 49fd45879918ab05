/*
 * Checks that the program and the bare Qt window look alike by playing one gesture on each and
 * comparing screen grabs pixel by pixel. Play takes one grab after the press and another after the
 * last move, while the button is still down, so the outline is in both. An empty result means that
 * no pixel differs.
 */
#include "bench/track_path/same_look.h"

#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QWindow>

#include <vector>

#include "bench/track_path/bare_qt_scene.h"
#include "bench/track_path/pellodex_scene.h"
#include "bench/track_path/pointer_script.h"

namespace {

constexpr QSize kClientSize(480, 400);

struct Shots {
    QImage atPress;
    QImage afterMoves;
};

// What the window system shows of the client area: the backing store, not a fresh rendering.
template <class Scene> QImage Shown(const Scene& scene) {
    QWindow* window = scene.NativeWindow();
    const QPoint origin = scene.InWindow(QPoint(0, 0));
    return window->screen()
        ->grabWindow(window->winId(), origin.x(), origin.y(), kClientSize.width(),
                     kClientSize.height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

// Both scene types offer the same methods, so one template drives either. The scene is destroyed
// on return, which keeps the two windows from being up together.
template <class Scene> Shots Play(const Gesture& gesture, std::string& problem) {
    Scene scene(gesture);
    Shots shots;
    if (!scene.Problem().empty()) {
        problem = scene.Problem();
        return shots;
    }
    std::vector<QPoint> path;
    // The script wants native window coordinates, so each client point is shifted by the client
    // area's place in the window.
    for (const QPoint& at : PointerPath(gesture))
        path.push_back(scene.InWindow(at));
    MoveCost cost;
    PointerScript script(
        scene.NativeWindow(), scene.InWindow(gesture.press), path, cost,
        [&] { shots.atPress = Shown(scene); }, [&] { shots.afterMoves = Shown(scene); });
    if (!scene.Play(script)) problem = "the gesture did not come to its end";
    return shots;
}

int PixelsApart(const QImage& one, const QImage& other) {
    // A size mismatch gives -1, which is not zero and so still counts as a difference.
    if (one.size() != other.size()) return -1;
    int apart = 0;
    for (int y = 0; y < one.height(); ++y) {
        for (int x = 0; x < one.width(); ++x)
            apart += one.pixel(x, y) != other.pixel(x, y) ? 1 : 0;
    }
    return apart;
}

} // namespace

std::string DifferenceFromTheProgram(const Gesture& gesture) {
    std::string problem;
    const Shots program = Play<PellodexScene>(gesture, problem);
    const Shots bare = Play<BareQtScene>(gesture, problem);
    // Comes before the comparison because a failed run may leave null images, and two of those
    // would count as equal.
    if (!problem.empty()) return problem;
    const int atPress = PixelsApart(program.atPress, bare.atPress);
    const int afterMoves = PixelsApart(program.afterMoves, bare.afterMoves);
    if (atPress == 0 && afterMoves == 0) return {};
    return std::to_string(atPress) + " pixels differ at the press and " +
           std::to_string(afterMoves) + " after the moves";
}
