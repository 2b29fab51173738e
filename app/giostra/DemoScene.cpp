/*
 * Builds a small interactive scene in which two scripts on the canvas drive text labels.
 * BuildDemoScene creates the objects and hands each script its label; after that the countdown
 * advances by itself as a frame task, while the counter changes only when the button's click
 * listener calls OnTap. Both scripts use their label without a null check, so the wiring must be
 * done before the first wait ends or a tap arrives.
 */
#include "app/giostra/DemoScene.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace {
// Counts down like a game's start: "3" at 2.0 s, then one step every 1.2 s, ending on "Vai !".
class DemoCountdownScript : public Component {
public:
    Text* txtTimeToStartDisplay = nullptr;
    int timeToStart = 3;

    void Start() override { StartTask(Countdown()); }

private:
    // With timeToStart at 3, the label reads "3" at 2.0 s, "2" at 3.2 s, "1" at 4.4 s and "Vai !"
    // at 5.6 s. A start value of zero or less skips the loop and goes straight to the final text
    // after 2 s.
    FrameTask Countdown() {
        co_await WaitSeconds(2.0f);
        while (timeToStart > 0) {
            txtTimeToStartDisplay->SetText(std::to_string(timeToStart));
            co_await WaitSeconds(1.2f);
            --timeToStart;
        }
        txtTimeToStartDisplay->SetText("Vai !");
        Log("Countdown finito");
    }
};

class DemoButtonScript : public Component {
public:
    Text* txtStato = nullptr;
    int taps = 0;

    void OnTap() {
        ++taps;
        // The count is already raised here, so the first tap gets the singular form and the second
        // reads "Toccato 2 volte".
        txtStato->SetText(taps == 1 ? "Toccato 1 volta" : "Toccato " + std::to_string(taps) + " volte");
        Log("Pulsante toccato");
    }
};

GameObject* MakeUi(Scene& scene, const std::string& name, GameObject* parent, Vector2 anchored, Vector2 size) {
    GameObject* o = scene.CreateObject(name, parent);
    o->UseTransform<RectTransform>().Setup(Vector2(0.5f), Vector2(0.5f), Vector2(0.5f), anchored, size);
    return o;
}

Text* MakeText(Scene& scene, const std::string& name, GameObject* parent, Vector2 anchored, float size,
               std::string value) {
    // The box is 1.6 times the font size high, so size 160 gives a 900 by 256 box.
    Text* text = MakeUi(scene, name, parent, anchored, {900, size * 1.6f})->AddComponent<Text>();
    text->alignment = TextAnchor::MiddleCenter;
    text->SetFontSize(size);
    text->SetText(std::move(value));
    return text;
}
}  // namespace

void BuildDemoScene(Scene& scene) {
    GameObject* canvas = scene.CreateObject("Canvas");
    canvas->AddComponent<Canvas>();
    GameObject* background = MakeUi(scene, "imgSfondo", canvas, {0, 0}, {1080, 1920});
    background->AddComponent<Image>()->color = Color::FromBytes(0x1f, 0x6f, 0xb2);

    auto* countdown = canvas->AddComponent<DemoCountdownScript>();
    countdown->txtTimeToStartDisplay = MakeText(scene, "txtTimeToStartDisplay", canvas, {0, 300}, 160, "");

    GameObject* button = MakeUi(scene, "btnProva", canvas, {0, -300}, {600, 180});
    button->AddComponent<Image>()->color = Color::FromBytes(0xf5, 0xa6, 0x23);
    auto* clicker = button->AddComponent<Button>();
    MakeText(scene, "txtEtichetta", button, {0, 0}, 64, "<b>Prova</b>");
    auto* handler = canvas->AddComponent<DemoButtonScript>();
    handler->txtStato = MakeText(scene, "txtStato", canvas, {0, -550}, 56, "Non ancora toccato");
    // The listener holds a plain pointer, so the handler must live as long as the button can be
    // tapped.
    clicker->onClick.AddListener([handler] { handler->OnTap(); });
}
