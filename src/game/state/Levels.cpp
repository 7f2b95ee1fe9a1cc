/*
 * Lists the fields of a level under their member names for the reflection system, so renaming a
 * member also changes the name by which it is registered.
 */
#include "game/state/Levels.h"

#include "platform/reflect/OptionalField.h"
#include "platform/reflect/TypeInfo.h"

void Levels::Describe(engine::TypeInfo<Levels>& t) {
    t.field(HH_MEMBER(Nun))
        .field(HH_MEMBER(ScaryNurse))
        .field(HH_MEMBER(CurrentEnv))
        .field(HH_MEMBER(LevelObjective))
        .field(HH_MEMBER(LevelObjectiveAfterPick))
        .field(HH_MEMBER(PlayerPos))
        .field(HH_MEMBER(EndPointPos))
        .field(HH_MEMBER(Pickables))
        .field(HH_MEMBER(EndCinObj))
        .field(HH_MEMBER(EndCinTime))
        .field(HH_MEMBER(LevelTime));
}
