#pragma once
// The snake scene on the headless clock, and a bot that plays it through the automation driver
// the way a player would: it reads the field ("field11") and presses the arrow keys ("key").
#include <sstream>
#include <string>

#include "games/g11/Game11.h"
#include "games/g11/GameManager11Script.h"
#include "games/g11/PlayerController11Script.h"
#include "games/g11/PlayerInput11Script.h"
#include "games/g11/PnlPunteggioFinale11Script.h"
#include "games/g11/Timer11Script.h"
#include "tests/gameframe/FrameTestSupport.h"

/// What "field11" tells: the head, its heading, the fruits left and the targets.
struct FieldView11 {
    Cell11 head;
    std::string heading;
    int left = 0;
    bool hasFruit = false, hasBonus = false;
    Cell11 fruit, bonus;
    std::vector<Cell11> bombs;

    static FieldView11 Read() {
        FieldView11 v;
        std::istringstream in(AutomationDriver::Execute("field11"));
        std::string word;
        while (in >> word) {
            if (word == "head") in >> v.head.x >> v.head.y >> v.heading;
            else if (word == "left") in >> v.left;
            else if (word == "fruit") v.hasFruit = static_cast<bool>(in >> v.fruit.x >> v.fruit.y);
            else if (word == "bonus") v.hasBonus = static_cast<bool>(in >> v.bonus.x >> v.bonus.y);
            else if (word == "bomb") {
                Cell11 b;
                in >> b.x >> b.y;
                v.bombs.push_back(b);
            }
        }
        return v;
    }
};

struct Play11 {
    Scene* scene = nullptr;
    GameManager11Script* gm = nullptr;
    PlayerController11Script* snake = nullptr;
    PlayerInput11Script* input = nullptr;
    Timer11Script* timer = nullptr;
    PnlPunteggioFinale11Script* panel = nullptr;

    void Load() {
        Game11::RegisterDriverCommands();
        Attach(LoadGame(std::string(FindGame(Game11::id)->sceneName), Game11::BuildScene));
    }
    /// The snake scene that is running (loaded by the hub, say).
    void Attach(Scene& loaded) {
        Game11::RegisterDriverCommands();
        scene = &loaded;
        gm = scene->FindObjectOfType<GameManager11Script>(true);
        snake = scene->FindObjectOfType<PlayerController11Script>(true);
        input = scene->FindObjectOfType<PlayerInput11Script>(true);
        timer = scene->FindObjectOfType<Timer11Script>(true);
        panel = scene->FindObjectOfType<PnlPunteggioFinale11Script>(true);
    }
    /// Closes the tutorial and waits for the play.
    bool StartPlay() {
        RunFrames(2);
        if (!Game11::BeginPlay()) return false;
        return RunUntil([&] { return gm->state == GameState::play; }, 7);
    }
    SnakeField11& Field() { return gm->Field(); }
    Cell11 Head() { return Field().nodes[0]; }
    std::string Text(const std::string& path) { return AutomationDriver::Execute("text " + path); }

    /// The heading a bot wants toward `target`: the axis that still differs, never a reversal.
    static std::string WantToward(const FieldView11& v, Cell11 target) {
        std::string want = v.heading;
        if (target.x != v.head.x) {
            want = target.x > v.head.x ? "right" : "left";
            if ((want == "right" && v.heading == "left") || (want == "left" && v.heading == "right"))
                want = target.y >= v.head.y ? "up" : "down";
        } else if (target.y != v.head.y) {
            want = target.y > v.head.y ? "up" : "down";
            if ((want == "up" && v.heading == "down") || (want == "down" && v.heading == "up")) want = "right";
        }
        return want;
    }
    static Cell11 Next(const FieldView11& v, const std::string& heading) {
        const int dx = heading == "right" ? 1 : heading == "left" ? -1 : 0;
        const int dy = heading == "up" ? 1 : heading == "down" ? -1 : 0;
        return {v.head.x + dx, v.head.y + dy};
    }
    /// One bot move: an arrow key when the snake must turn, else a frame.
    static void Press(const FieldView11& v, const std::string& want) {
        if (want != v.heading) AutomationDriver::Execute("key " + want);
        else AutomationDriver::Execute("frames 1");
    }
    /// One bot move toward `target`.
    static void SteerToward(const FieldView11& v, Cell11 target) { Press(v, WantToward(v, target)); }
    static std::string Reverse(const std::string& h) {
        return h == "left" ? "right" : h == "right" ? "left" : h == "up" ? "down" : "up";
    }
    /// One bot move toward `target` that does not step onto `avoid`.
    static void SteerAvoiding(const FieldView11& v, Cell11 target, Cell11 avoid) {
        std::string want = WantToward(v, target);
        if (Next(v, want) == avoid) {
            const bool horizontal = want == "left" || want == "right";
            for (const char* other : {horizontal ? "up" : "left", horizontal ? "down" : "right"})
                if (Next(v, other) != avoid && other != Reverse(v.heading)) {
                    want = other;
                    break;
                }
        }
        Press(v, want);
    }
    /// Plays until `done` holds: toward the gift box while there is one (when `takeBonus`), else
    /// the fruit (when `eatFruit`; otherwise the snake just goes on); false after `limit` seconds.
    bool Bot(const std::function<bool()>& done, double limit, bool takeBonus = true, bool eatFruit = true) {
        const double until = Time::time + limit;
        while (!done()) {
            if (Time::time > until) return false;
            if (gm->state != GameState::play) {
                AutomationDriver::Execute("frames 1");
                continue;
            }
            const FieldView11 v = FieldView11::Read();
            if (takeBonus && v.hasBonus) SteerToward(v, v.bonus);
            else if (eatFruit && v.hasFruit) SteerToward(v, v.fruit);
            else AutomationDriver::Execute("frames 1");
        }
        return true;
    }
};
