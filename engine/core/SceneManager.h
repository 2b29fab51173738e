#pragma once
// The build list of scenes and the one active scene. Loading is deferred to the end of the frame:
// the old scene's objects, tasks and timed calls all end, then the new scene is built.
// Process-wide values (the session store) are plain statics and survive.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Scene.h"

struct SceneEntry {
    std::string name;
    std::function<void(Scene&)> build;
};

class SceneManager {
public:
    /// Sets the scenes by build index (0 the start scene, 1 the home hub, then the games).
    static void SetBuildList(std::vector<SceneEntry> entries);
    static const std::vector<SceneEntry>& BuildList();
    static int SceneCount();
    /// Index of a scene name in the build list, or -1.
    static int IndexOf(std::string_view name);

    /// Loads the scene at the end of this frame; an unknown index logs an error and changes nothing.
    static void LoadScene(int buildIndex);
    static void LoadScene(std::string_view name);
    /// Builds a scene right away (program start, tests).
    static void LoadSceneNow(int buildIndex);
    /// Makes a scene from any builder right away, outside the build list (tests, tools).
    static Scene& LoadSceneNow(std::string name, const std::function<void(Scene&)>& build);

    static Scene* GetActiveScene();
    static bool HasPendingLoad();
    /// Called by the frame loop at the end of a frame.
    static void ApplyPendingLoad();
    /// Ends the active scene and forgets the build list.
    static void Reset();
};
