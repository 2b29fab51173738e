/*
 * Runs a new ball's entry as a frame task: the slide is started alongside and not awaited, while
 * the spin steps are awaited one by one and so decide when the throw and the clock are released.
 * Contacts are handled separately and report to the play manager, which must be set before Start.
 */
#include "games/g05/BallRotate05Script.h"

#include "engine/core/Assert.h"
#include "engine/core/GameObject.h"
#include "games/g05/GameManager05Script.h"
#include "games/g05/Motion05.h"
#include "games/g05/Timer05Script.h"

FrameTask BallRotate05Script::Position(GameObject* go, Vector3 start, Vector3 end, float timeDuration) {
    return motion05::Position(go, start, end, timeDuration);
}

FrameTask BallRotate05Script::Rotate(GameObject* go, Quaternion start, Quaternion end, float timeDuration) {
    return motion05::Rotate(go, start, end, timeDuration);
}

void BallRotate05Script::Start() {
    GIOSTRA_ASSERT(gameManager05, "a ball was made without its play manager");
    StartTask(RollIn());
}

FrameTask BallRotate05Script::RollIn() {
    co_await NextFrame();
    GameObject* ball = gameObject();
    startPosition = transform().localPosition;
    endPosition = startPosition + kRollDistance;
    StartTask(Position(ball, startPosition, endPosition, timeAnimation));
    // Ten steps down to −360°, then one to 360°: the same place, so the last step only waits.
    for (bool last = false; !last;) {
        last = z1 > 0;
        startRotation = transform().rotation();
        // A full turn is cut into steps because −360° is the same orientation as 0°, so a single
        // blend between them would show no spin.
        endRotation = math::Euler(0, 0, z1);
        co_await Rotate(ball, startRotation, endRotation, timeAnimation * 0.1f);
        // Clears a hit marked during the roll-in, so that the throw starts without one.
        gameManager05->isHitTarget = false;
        z1 = z1 <= -360 ? 360 : z1 - 36;
    }
    // Reached after eleven steps of 0.1 s, about 1.1 s, when the 1 s slide is due to have ended.
    gameManager05->isStopRotate = true;
    if (!gameManager05->isPnlActive) gameManager05->timer05->isPause = false;
}

void BallRotate05Script::OnCollisionEnter(const Contact& contact) {
    AudioManager05Script& audio = *gameManager05->audioManager05;
    if (contact.otherTag == "Obstacle") {
        gameManager05->isHitTarget = true;
        // A contact can arrive without points; the effect then appears at the ball's centre.
        const Vector3 at = contact.points.empty() ? transform().position() : contact.points.front().point;
        gameManager05->EffectCollision(at);
        audio.PlayAudio(audio.audioG1_02BarattoliColpiti);
    } else if (contact.otherTag == "Base") {
        audio.PlayAudio(audio.audioG1_03PallaColpisceBancone);
    }
}
