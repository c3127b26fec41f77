#include "SaveGame.h"

#include "core/Dino.h"
#include "platform/scene/GameObject.h"

namespace qt::test {

int SaveGame::Living(GameObject* env, int n, bool shiny) const {
  int k = 0;
  for (GameObject* child : env->Children())
    if (const Dino* d = child->GetComponent<Dino>(); d && child->ActiveSelf() && !child->destroyed)
      k += d->dinoNumber == n && d->isShiny == shiny;
  return k;
}

std::string StoreWith(const std::function<void(Prefs&)>& fill) {
  const std::string path = TempDir() + "/prefs.db";
  PrefsOpenResult r = OpenSqlitePrefs(path);
  PrefsGroup group(*r.prefs);
  fill(*r.prefs);
  return path;
}

}  // namespace qt::test
