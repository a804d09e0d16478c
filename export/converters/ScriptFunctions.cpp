// The script functions NewNode, InheritedNode and ExtendedNode, and the interpreter
// they are the only globals of.
//
// Lua raises its errors with longjmp, which skips C++ destructors. So no frame that a
// Lua error can unwind holds an object with a destructor: each function checks its
// argument and pushes what the parse needs first, a helper that owns the new
// descriptor runs the table parse under lua_pcall and frees the descriptor when it
// fails, and only then, with nothing left to destroy, the function re-raises the same
// error value.
#include <cstdio>
#include <new>
#include <string_view>

extern "C" {
#include <lauxlib.h>
#include <lua.h>
}

#include "CustomNodeTypes.h"

namespace VRQ {

namespace {

enum class Field { Type, Anim, Header, Base, DataFunction };

struct ReservedKey {
    const char* key;
    Field field;
    const char* wrongValue;  // the value is not a string (a boolean for Anim)
};

// A failure's report: a message raised as the error value, or a line printed on the
// standard output, after which the value on top of the stack is the error value.
struct Report {
    const char* text;
    bool printed;
};

struct ScriptFunction {
    const char* name;
    const ReservedKey* keys;
    int keyCount;
    Report wrongArguments;
    Report badKey;  // a key that is neither string nor number; null text: the pair is skipped
    Report attributeValue;
    Report attributeType;
};

const ReservedKey kExtendedKeys[] = {
    {"_type", Field::Type, "[ERROR] Incorrect data type for ExtendedNode, type param"},
    {"_anim", Field::Anim, "[ERROR] Incorrect data type for ExtendedNode, anim param"},
};
const ReservedKey kInheritedKeys[] = {
    {"_type", Field::Type, "[ERROR] Incorrect data type for InheritedNode, type param"},
    {"_anim", Field::Anim, "[ERROR] Incorrect data type for InheritedNode, anim param"},
    {"_header", Field::Header, "[ERROR] Incorrect data type for InheritedNode, header param"},
};
const ReservedKey kNewKeys[] = {
    {"_type", Field::Type, "[ERROR] Incorrect data type for NewNode, type param"},
    {"_anim", Field::Anim, "[ERROR] Incorrect data type for NewNode, anim param"},
    {"_base", Field::Base, "[ERROR] Incorrect data type for NewNode, base param"},
    {"_header", Field::Header, "[ERROR] Incorrect data type for NewNode, header param"},
    {"_data_func", Field::DataFunction, "[ERROR] Incorrect data type for NewNode, data_func param"},
};
const char kUnknownBaseWord[] = "[ERROR] Incorrect argument for NewNode, base param";
const char kUnsupportedType[] = "[ERROR] Unsupported/incorrect data type for attribute";

const ScriptFunction kExtendedNode = {
    "ExtendedNode", kExtendedKeys, 2,
    {"[ERROR] Incorrect arguments for ExtendedNode", true},
    {"[ERROR] table parse error", true},
    {"[ERROR] Incorrect data type for ExtendedNode", true},
    {"[ERROR] Incorrect data type for ExtendedNode, type param", false},
};
const ScriptFunction kInheritedNode = {
    "InheritedNode", kInheritedKeys, 3,
    {"[ERROR] Incorrect arguments for InheritedNode", false},
    {"[ERROR] table parse error", false},
    {"[ERROR] Incorrect data type for InheritedNode", false},
    {kUnsupportedType, false},
};
const ScriptFunction kNewNode = {
    "NewNode", kNewKeys, 5,
    {"[ERROR] Incorrect arguments for NewNode", false},
    {nullptr, false},
    {"[ERROR] Incorrect data type for NewNode", false},
    {kUnsupportedType, false},
};

struct BaseWord {
    const char* word;
    int kind;
};
const BaseWord kBaseWords[] = {
    {"anim", NewNodeDesc::kAnim},         {"deformer", NewNodeDesc::kDeformer}, {"material", NewNodeDesc::kMaterial},
    {"shader", NewNodeDesc::kShader},     {"shape", NewNodeDesc::kShape},       {"transform", NewNodeDesc::kTransform},
    {"none", NewNodeDesc::kNone},
};

// Where one call's table goes: the fields its function's reserved keys may set.
struct TableTarget {
    const ScriptFunction* function;
    NodeTypeDesc* desc;
    std::string* header;
    std::string* dataFunction;
    int* baseKind;
};

TableTarget TargetOf(const ScriptFunction& f, ExtendedNodeDesc& d) { return {&f, &d, nullptr, nullptr, nullptr}; }
TableTarget TargetOf(const ScriptFunction& f, InheritedNodeDesc& d) { return {&f, &d, &d.header, nullptr, nullptr}; }
TableTarget TargetOf(const ScriptFunction& f, NewNodeDesc& d) {
    return {&f, &d, &d.header, &d.dataFunction, &d.baseKind};
}

std::string_view TextAt(lua_State* L, int index) {
    size_t length = 0;
    const char* text = lua_tolstring(L, index, &length);  // a number becomes its text in place
    return {text, length};
}

// The two C++ steps of a parse that can run out of memory; they never throw into Lua.
bool Assign(std::string& field, std::string_view text) noexcept {
    try {
        field.assign(text.data(), text.size());
        return true;
    } catch (...) {
        return false;
    }
}

bool Append(NodeTypeDesc& desc, std::string_view name, AttrType type) noexcept {
    try {
        desc.attributes.push_back({std::string(name), type});
        return true;
    } catch (...) {
        return false;
    }
}

int Raise(lua_State* L, const Report& report) {
    if (report.printed) {
        std::fputs(report.text, stdout);
        std::fputc('\n', stdout);
        std::fflush(stdout);
        if (lua_gettop(L) == 0) lua_pushnil(L);
    } else {
        lua_pushstring(L, report.text);
    }
    return lua_error(L);
}

int RaiseOutOfMemory(lua_State* L) {
    lua_pushstring(L, "not enough memory");
    return lua_error(L);
}

const ReservedKey* FindReserved(const ScriptFunction& f, std::string_view key) {
    for (int i = 0; i < f.keyCount; ++i)
        if (key == f.keys[i].key) return &f.keys[i];
    return nullptr;
}

int BaseKindOfWord(std::string_view word) {
    for (const BaseWord& row : kBaseWords)
        if (word == row.word) return row.kind;
    return -1;
}

// One reserved pair; 0 when taken, else what raising its failure returns.
int TakeReserved(lua_State* L, const ReservedKey& reserved, const TableTarget& target) {
    if (reserved.field == Field::Anim) {
        if (lua_type(L, -1) != LUA_TBOOLEAN) return Raise(L, {reserved.wrongValue, false});
        target.desc->animated = lua_toboolean(L, -1) != 0;
        return 0;
    }
    if (!lua_isstring(L, -1)) return Raise(L, {reserved.wrongValue, false});
    const std::string_view text = TextAt(L, -1);
    if (reserved.field == Field::Base) {
        const int kind = BaseKindOfWord(text);
        if (kind < 0) return Raise(L, {kUnknownBaseWord, false});
        *target.baseKind = kind;
        return 0;
    }
    std::string& field = reserved.field == Field::Type     ? target.desc->type
                         : reserved.field == Field::Header ? *target.header
                                                           : *target.dataFunction;
    return Assign(field, text) ? 0 : RaiseOutOfMemory(L);
}

// Runs under lua_pcall with the table and the TableTarget; raises on the first failure.
int ParseTable(lua_State* L) {
    const TableTarget& target = *static_cast<const TableTarget*>(lua_touserdata(L, 2));
    const ScriptFunction& f = *target.function;
    lua_settop(L, 1);
    lua_pushnil(L);
    while (lua_next(L, -2) != 0) {
        if (!lua_isstring(L, -2)) {
            if (!f.badKey.text) {
                lua_settop(L, -2);
                continue;
            }
            return Raise(L, f.badKey);
        }
        const std::string_view key = TextAt(L, -2);
        if (const ReservedKey* reserved = FindReserved(f, key)) {
            TakeReserved(L, *reserved, target);
        } else {
            if (!lua_isstring(L, -1)) return Raise(L, f.attributeValue);
            const AttrType type = AttrTypeFromName(TextAt(L, -1));
            if (type == kTypeUnknown) return Raise(L, f.attributeType);
            if (!Append(*target.desc, key, type)) return RaiseOutOfMemory(L);
        }
        lua_settop(L, -2);
    }
    return 0;
}

enum class Outcome { Declared, Failed, OutOfMemory };

// With the parse function and the table pushed: parses into a new descriptor and
// appends it to the list. Failed leaves the error value on top of the stack.
template <class Desc>
Outcome DeclareParsed(lua_State* L, const ScriptFunction& f, std::vector<std::unique_ptr<Desc>>& list) noexcept {
    try {
        auto desc = std::make_unique<Desc>();
        TableTarget target = TargetOf(f, *desc);
        lua_pushlightuserdata(L, &target);
        if (lua_pcall(L, 2, 0, 0) != 0) return Outcome::Failed;
        list.push_back(std::move(desc));
        return Outcome::Declared;
    } catch (...) {
        return Outcome::OutOfMemory;
    }
}

template <class Desc>
int Declare(lua_State* L, const ScriptFunction& f, std::vector<std::unique_ptr<Desc>>& list) {
    if (lua_gettop(L) != 1 || lua_type(L, 1) != LUA_TTABLE) return Raise(L, f.wrongArguments);
    // Both pushes may raise; nothing needs destroying yet.
    lua_pushcfunction(L, ParseTable);
    lua_pushvalue(L, 1);
    switch (DeclareParsed(L, f, list)) {
        case Outcome::Declared: return 0;
        case Outcome::Failed: return lua_error(L);
        case Outcome::OutOfMemory: break;
    }
    return RaiseOutOfMemory(L);
}

int LuaNewNode(lua_State* L) {
    return Declare(L, kNewNode, CurrentScriptTypes.newTypes);
}

int LuaInheritedNode(lua_State* L) {
    return Declare(L, kInheritedNode, CurrentScriptTypes.inherited);
}

int LuaExtendedNode(lua_State* L) {
    return Declare(L, kExtendedNode, CurrentScriptTypes.extended);
}

// Under lua_cpcall, so that running out of memory here is an error, not a panic.
int RegisterGlobals(lua_State* L) {
    const struct {
        const char* name;
        lua_CFunction function;
    } globals[] = {{kNewNode.name, LuaNewNode}, {kInheritedNode.name, LuaInheritedNode},
                   {kExtendedNode.name, LuaExtendedNode}};
    for (const auto& global : globals) {
        lua_pushcclosure(L, global.function, 0);
        lua_setfield(L, LUA_GLOBALSINDEX, global.name);
    }
    return 0;
}

} // namespace

void InitLua() {
    // No standard library is opened: the script only declares types.
    lua_State* L = luaL_newstate();
    if (L && lua_cpcall(L, RegisterGlobals, nullptr) != 0) {
        lua_close(L);
        L = nullptr;
    }
    if (!L) std::fputs("unable to initialize lua\n", stderr);
    CurrentScriptTypes.lua = L;
}

void ReleaseCustomNodeTypes() {
    CurrentScriptTypes.extended.clear();
    CurrentScriptTypes.inherited.clear();
    CurrentScriptTypes.newTypes.clear();
    if (CurrentScriptTypes.lua) lua_close(CurrentScriptTypes.lua);
    CurrentScriptTypes.lua = nullptr;
}

} // namespace VRQ
