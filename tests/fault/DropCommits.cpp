// Planted into the game with LD_PRELOAD by the kill test: every COMMIT becomes a ROLLBACK, so the game believes it
// saves and saves nothing. The kill test must fail on such a game.
#include <dlfcn.h>
#include <sqlite3.h>

#include <cstring>

extern "C" int sqlite3_exec(sqlite3* db, const char* sql, int (*callback)(void*, int, char**, char**), void* arg,
                            char** error) {
  using Exec = int (*)(sqlite3*, const char*, int (*)(void*, int, char**, char**), void*, char**);
  static const auto real = reinterpret_cast<Exec>(dlsym(RTLD_NEXT, "sqlite3_exec"));
  if (sql && std::strcmp(sql, "COMMIT") == 0) sql = "ROLLBACK";
  return real(db, sql, callback, arg, error);
}
