// Switching skins with the main window and the About dialog open, until both have painted
// their next frame, against the same repaint of both without a style change, measured in
// the same iterations (x_repaint = skin_ms / repaint_ms).                target < 100 ms
// Runs off screen (QT_QPA_PLATFORM=offscreen unless set); the main window is filled from
// the benchmark database when there is one (bench/BenchDatabase.h), else it stays empty.
#include "BenchDatabase.h"
#include "app/AboutDialog.h"
#include "app/MainWindow.h"
#include "artwork/Artwork.h"
#include "desktop/Skins.h"
#include "desktop/SystemDesktop.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <chrono>

namespace {

using namespace quillbox;
using Clock = std::chrono::steady_clock;

// Notes the paints of one window (its own and its children's).
class PaintWatch : public QObject {
public:
    bool painted = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            painted = true;
        return QObject::eventFilter(watched, event);
    }
};

struct Windows {
    QTemporaryDir folder;
    std::unique_ptr<TForm1> form;
    PaintWatch formPainted, aboutPainted;

    Windows() {
        if (QFile::exists(bench::benchDatabase()))
            QFile::copy(bench::benchDatabase(), folder.filePath(QStringLiteral("IdiomDB.dll")));
        form = std::make_unique<TForm1>(MainWindowSetup{
            folder.path(),
            {},
            std::make_unique<SystemDesktop>(SystemDesktopSetup{
                applicationIcon(), folder.filePath(QStringLiteral("autostart")), QString()}),
            std::make_unique<ApplicationSkins>(0)});
        if (QFile::exists(folder.filePath(QStringLiteral("IdiomDB.dll"))))
            form->FormCreate();
        form->createAboutDialog();
        form->show();
        form->Form2()->show();
        for (QWidget* window :
             {static_cast<QWidget*>(form.get()), static_cast<QWidget*>(form->Form2())}) {
            PaintWatch& watch = window == form.get() ? formPainted : aboutPainted;
            window->installEventFilter(&watch);
            for (QWidget* child : window->findChildren<QWidget*>())
                child->installEventFilter(&watch);
        }
        QApplication::processEvents();
    }

    // Runs the change, then the event loop until both windows have painted.
    Clock::duration untilPainted(const std::function<void()>& change) {
        formPainted.painted = aboutPainted.painted = false;
        const auto start = Clock::now();
        change();
        while (!(formPainted.painted && aboutPainted.painted))
            QApplication::processEvents(QEventLoop::AllEvents);
        return Clock::now() - start;
    }
};

double ms(Clock::duration d) {
    return std::chrono::duration<double>(d).count() * 1e3;
}

void BM_SkinSwitch(benchmark::State& state) {
    Windows windows;
    int skin = 0;
    Clock::duration switching{}, repainting{};
    for (auto _ : state) {
        skin = (skin + 1) % kSkinCount;
        QAction* item = windows.form->menuItem(QLatin1StringView(kSkinMenu[skin].name));
        switching += windows.untilPainted([item] { item->trigger(); });
        repainting += windows.untilPainted([&] {
            windows.form->update();
            windows.form->Form2()->update();
        });
    }
    const double n = double(state.iterations());
    state.counters["skin_ms"] = ms(switching) / n;
    state.counters["repaint_ms"] = ms(repainting) / n;
    state.counters["x_repaint"] = ms(switching) / ms(repainting);
}
BENCHMARK(BM_SkinSwitch)->Unit(benchmark::kMillisecond)->Iterations(20)->UseRealTime();

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
