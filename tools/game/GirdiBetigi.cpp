/*
 * Turns script text into lines sorted by frame, feeds them to the App's input, and writes live
 * input out in the same form. Each text line either fills a GirdiSatiri or gives an error text,
 * and one error empties the whole script. On replay the input's feeder callback hands over
 * whatever is due by the current frame count. Recording stamps its lines from that same count, so
 * a frame number means the same in both directions.
 */
#include "tools/game/GirdiBetigi.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/input/Input.h"
#include "engine/platform/FileUtil.h"
#include "engine/platform/JsonText.h"
#include "game/layout/Kontroller.h"

using namespace engine;
using nlohmann::json;

namespace yorunge {
namespace {

// A script's "kind" is compared with these words, so changing one changes the file format.
// InstallRecord spells them out itself and has to stay in step.
const char* TurAdi(GirdiSatiri::Tur t) {
    switch (t) {
        case GirdiSatiri::Tur::Down:
            return "down";
        case GirdiSatiri::Tur::Up:
            return "up";
        case GirdiSatiri::Tur::Move:
            return "move";
        case GirdiSatiri::Tur::Back:
            return "back";
        case GirdiSatiri::Tur::Tap:
            return "tap";
    }
    return "?";
}

/// Parses one line; an error text when it is not a valid script line.
std::string Satir(const std::string& text, int number, GirdiSatiri& out) {
    const json j = engine::ParseJson(text);
    if (j.is_discarded() || !j.is_object()) return "not a JSON object";
    out.line = number;
    const auto frame = j.find("frame");
    // The JSON library holds only whole numbers from 0 up as unsigned, so -1, 1.5 and "3" all fail
    // here and the conversion below cannot wrap.
    if (frame == j.end() || !frame->is_number_unsigned()) return "\"frame\" must be a frame number";
    out.frame = frame->get<std::uint64_t>();
    const auto kind = j.find("kind");
    if (kind == j.end() || !kind->is_string()) return "\"kind\" is missing";
    const std::string k = kind->get<std::string>();
    bool known = false;
    // A new kind has to be added to this list as well as to TurAdi, or its word is reported as
    // unknown.
    for (auto t : {GirdiSatiri::Tur::Down, GirdiSatiri::Tur::Up, GirdiSatiri::Tur::Move,
                   GirdiSatiri::Tur::Back, GirdiSatiri::Tur::Tap})
        if (k == TurAdi(t)) {
            out.kind = t;
            known = true;
        }
    if (!known) return "unknown kind \"" + k + "\" (down, up, move, back or tap)";
    if (const auto f = j.find("finger"); f != j.end()) {
        // Read as long long so that the range is tested before the value is narrowed to int: 0 and
        // 1000 pass, -1 and 1001 do not. Without the key the finger stays 0.
        if (!f->is_number_integer() || f->get<long long>() < 0 || f->get<long long>() > 1000)
            return "\"finger\" must be a small whole number";
        out.finger = f->get<int>();
    }
    // A back press has no position, so any control, x or y on its line is ignored.
    if (out.kind == GirdiSatiri::Tur::Back) return {};
    // A named control wins over x and y on the same line. Only its path is kept here, because its
    // place is known only once the frame is reached.
    if (const auto c = j.find("control"); c != j.end()) {
        if (!c->is_string() || c->get<std::string>().empty())
            return "\"control\" must be a control's path";
        if (out.kind == GirdiSatiri::Tur::Move) return "a move needs \"x\" and \"y\"";
        out.control = c->get<std::string>();
        return {};
    }
    if (out.kind == GirdiSatiri::Tur::Tap) return "a tap needs \"control\"";
    // What is left is a down, up or move without a control, and these need both coordinates.
    const auto x = j.find("x"), y = j.find("y");
    if (x == j.end() || y == j.end() || !x->is_number() || !y->is_number())
        return std::string("a ") + k + " needs \"x\" and \"y\" in pixels";
    out.at = {x->get<float>(), y->get<float>()};
    return {};
}

/// What the replay has left to feed, in frame order.
struct Oynatici {
    App* app = nullptr;
    std::vector<GirdiSatiri> lines;
    // Index of the first line not fed yet. It only goes up, so the lines must already be sorted by
    // frame.
    std::size_t next = 0;
    /// Releases of taps, due the frame after their press.
    std::vector<GirdiSatiri> releases;

    // Due releases go out before the frame's own lines. Taps on frames 10 and 11 with one finger
    // thus arrive as down, up, down, up, and not as two presses in a row.
    void Feed() {
        Input* input = Input::Current();
        // Nothing has been consumed at this point, so the lines stay due for the next call.
        if (!input) return;
        const std::uint64_t frame = app->time().frameCount;
        for (auto it = releases.begin(); it != releases.end();)
            if (it->frame <= frame) {
                input->PointerUp(it->finger, it->at);
                it = releases.erase(it);
            } else {
                ++it;
            }
        // Compares with <= so that a line whose frame has already gone by is still fed, late but
        // in order.
        while (next < lines.size() && lines[next].frame <= frame) {
            GirdiSatiri l = lines[next++];
            if (!l.control.empty()) {
                const std::optional<Kontrol> k = KontrolBul(*app, l.control);
                if (!k) {
                    std::fprintf(stderr,
                                 "yorunge: replay line %d: no shown control \"%s\" at frame %llu\n",
                                 l.line, l.control.c_str(), static_cast<unsigned long long>(frame));
                    app->Quit(2);
                    return;
                }
                l.at = {k->rect.x + k->rect.width / 2, k->rect.y + k->rect.height / 2};
            }
            switch (l.kind) {
                case GirdiSatiri::Tur::Down:
                    input->PointerDown(l.finger, l.at);
                    break;
                case GirdiSatiri::Tur::Up:
                    input->PointerUp(l.finger, l.at);
                    break;
                case GirdiSatiri::Tur::Move:
                    input->PointerMove(l.finger, l.at);
                    break;
                case GirdiSatiri::Tur::Back:
                    // Both halves go in together. The recorder writes only the release, so a
                    // replayed back press is recorded as one line.
                    input->BackKeyDown();
                    input->BackKeyUp();
                    break;
                case GirdiSatiri::Tur::Tap:
                    input->PointerDown(l.finger, l.at);
                    // The release keeps the point of the press and is not looked up again, so it
                    // lands there even if the control has moved or gone by the next frame.
                    l.frame = frame + 1;
                    releases.push_back(l);
                    break;
            }
        }
    }
};

}  // namespace

// All or nothing: the first bad line ends the parse and drops the lines already read. Text without
// any script line gives an empty script and no error.
GirdiBetigi GirdiBetigiOku(const std::string& text) {
    GirdiBetigi script;
    std::istringstream in(text);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        // Blank lines are counted before they are skipped, so error numbers match the file. The \r
        // makes blank lines with Windows endings count as blank.
        if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
        GirdiSatiri l;
        if (std::string e = Satir(line, number, l); !e.empty()) {
            script.error = "line " + std::to_string(number) + ": " + e;
            script.lines.clear();
            return script;
        }
        script.lines.push_back(std::move(l));
    }
    // The sort must be stable: a down and an up on the same frame have to keep their order in the
    // file.
    std::stable_sort(script.lines.begin(), script.lines.end(),
                     [](const GirdiSatiri& a, const GirdiSatiri& b) { return a.frame < b.frame; });
    return script;
}

GirdiBetigi GirdiBetigiDosyadanOku(const std::string& path) {
    // The safe reader: a FIFO or a device (/dev/zero, /dev/urandom) is refused before a byte
    // is read, so a start cannot block on it or fill memory, and a folder is not an empty
    // script.
    const FileRead read = ReadFile(path, {.maxBytes = kGirdiBetigiEnBuyuk, .followLinks = true});
    switch (read.status) {
        case ReadStatus::Ok:
            return GirdiBetigiOku(read.data);
        case ReadStatus::Missing:
            return {.lines = {}, .error = "no such file"};
        case ReadStatus::CannotRead:
        case ReadStatus::TooLarge:
            break;
    }
    return {.lines = {}, .error = "cannot read it: " + read.reason};
}

// The error text is not looked at here; a script that failed to parse simply has no lines. The
// callback shares ownership of the player, which keeps it alive after this returns.
void InstallReplay(App& app, GirdiBetigi script) {
    Input* input = app.GetSystem<Input>();
    if (!input) return;
    auto player = std::make_shared<Oynatici>();
    player->app = &app;
    player->lines = std::move(script.lines);
    input->SetFeeder([player] { player->Feed(); });
}

bool InstallRecord(App& app, const std::string& path) {
    Input* input = app.GetSystem<Input>();
    auto out = std::make_shared<std::ofstream>(path, std::ios::trunc);
    if (!input || !*out) return false;
    input->SetRecorder([out, &app](const Input::Event& e) {
        json j{{"frame", app.time().frameCount}};
        switch (e.kind) {
            case Input::EventKind::Down:
                j["kind"] = "down";
                break;
            case Input::EventKind::Up:
                j["kind"] = "up";
                break;
            case Input::EventKind::Move:
                j["kind"] = "move";
                break;
            case Input::EventKind::BackUp:
                *out << json{{"frame", app.time().frameCount}, {"kind", "back"}}.dump() << '\n';
                out->flush();
                return;
            case Input::EventKind::BackDown:
            case Input::EventKind::Cancel:
                // The back key acts on its release; a cancelled touch is ended by its up.
                return;
        }
        j["x"] = e.position.x;
        j["y"] = e.position.y;
        // Finger 0 is left out because the parser assumes it when the key is missing.
        if (e.fingerId != 0) j["finger"] = e.fingerId;
        *out << j.dump() << '\n';
        out->flush();
    });
    return true;
}

}  // namespace yorunge
