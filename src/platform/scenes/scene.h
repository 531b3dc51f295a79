#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class GameObject;

// A loaded scene: a name and the root objects it owns.
class Scene {
public:
    explicit Scene(std::string name);
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    ~Scene();

    const std::string& Name() const { return _name; }
    /// A new active root object in this scene.
    GameObject& CreateObject(std::string name);
    std::size_t RootCount() const { return _roots.size(); }
    GameObject& Root(std::size_t index) const { return *_roots[index]; }
    /// The first object with this name, searched depth first through every root.
    GameObject* Find(std::string_view name) const;

private:
    friend class GameObject;
    friend class Engine;
    friend class SceneManager;

    void Adopt(std::unique_ptr<GameObject> root);
    std::unique_ptr<GameObject> Release(GameObject& root);
    void DestroyAllObjects();

    std::string _name;
    std::vector<std::unique_ptr<GameObject>> _roots;
    bool _dying = false;  // its objects are being destroyed
};

}  // namespace platform
