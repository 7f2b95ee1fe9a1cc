#include "game/state/Levels.h"

#include "platform/reflect/TypeInfo.h"

void Levels::Describe(engine::TypeInfo<Levels>& t) {
    t.field("Nun", &Levels::Nun)
        .field("ScaryNurse", &Levels::ScaryNurse)
        .field("CurrentEnv", &Levels::CurrentEnv)
        .field("LevelObjective", &Levels::LevelObjective)
        .field("PlayerPos", &Levels::PlayerPos)
        .field("EndPointPos", &Levels::EndPointPos)
        .field("Pickables", &Levels::Pickables)
        .field("EndCinObj", &Levels::EndCinObj)
        .field("EndCinTime", &Levels::EndCinTime)
        .field("LevelTime", &Levels::LevelTime);
}
