#pragma once
// The scene document: owns every node (by name and by id), the shape instances,
// the animation cycles, the texture records, the INFO record and the custom type
// definitions; loads and saves both file forms.
#include <cstdint>
#include <cstdio>
#include <initializer_list>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "Array.h"
#include "FlagStack.h"
#include "IdIndex.h"
#include "TextStream.h"

namespace VRQ {

class XBase;
class XInfo;
class XInstance;
class XInheritedNode;
class XNewNode;
class XTextureData;
class XFileIO;
class NewNodeTags;

// Load and save results.
enum XFileResult : int {
    kFileOk = 0,
    kFileNewerVersion = 2,
    kFileCannotOpen = 3,
    kFileReadError = 4,
    kFileWriteError = 4,
    kFileNotVrq = 5,
};

constexpr int kVrqVersion = 4;

// Checks a file header's magic, version and, for form 'A', its form letter;
// logs and returns the load result. version is set once the magic is there.
int CheckVrqHeader(const std::string& header, const std::string& path, char form, int& version);

// Removes quotes, slashes and backslashes and turns blanks (and any other white
// space or control character) into underscores. Readers then give a name left
// empty the name "_" (CleanWord), so that the text form can carry it.
void SanitiseName(std::string& name);

class XModel {
public:
    using NameMap = std::multimap<std::string, XBase*>;

    XModel();
    virtual ~XModel();
    XModel(const XModel&) = delete;
    XModel& operator=(const XModel&) = delete;
    virtual void Clear();

    int GetFileVersion() const { return m_fileVersion; }
    void SetFileVersion(int version) { m_fileVersion = version; }
    XInfo* GetInfo() const { return m_info; }
    // Replaces the INFO record (owned); null removes it.
    void SetInfo(XInfo* info);

    // Nodes.
    XBase* CreateNode(int typeId);
    // A node under the name SetNodeName would give it, as CreateNode then SetNodeName.
    XBase* CreateNamedNode(int typeId, const std::string& name);
    XBase* CreateRegisteredNode(int typeId);
    // A node for a binary chunk type: registered types and inherited definitions.
    XBase* CreateNodeOfId(int typeId);
    std::string SetNodeName(XBase* node, const std::string& name);
    XBase* FindNode(uint32_t id) const;
    XBase* FindNode(const std::string& name) const;
    bool HasNode(uint32_t id) const { return FindNode(id) != nullptr; }
    bool ListNodes(XArray<XBase*>& out, int typeId, bool exact = false) const;
    // The nodes of any of the kinds, in name order as ListNodes gives them, found by one walk of
    // the nodes as they came and a sort of those found: for the passes after a load, which want
    // a few kinds out of many nodes.
    void ListNodesOfKinds(XArray<XBase*>& out, std::initializer_list<int> typeIds) const;
    bool RootBones(XArray<XBase*>& out) const;
    bool IsInModel(XBase* node) const;
    // Enters a node read from a file under the given name and its own id.
    void EnterNode(XBase* node, const std::string& name);
    const NameMap& Nodes() const { return m_nodesByName; }
    uint32_t GetLastNodeId() const { return m_lastNodeId; }
    // Continues node ids after the largest id in the model (as a load does) and
    // gives the next ids to nodes read with id 0.
    void ContinueAfterLargestId();

    // Instances.
    XInstance* CreateInstance(XBase* bone, XBase* shape);
    XInstance* FindInstance(int id) const;
    bool GetInstances(XArray<XInstance*>& out) const;
    bool DeleteInstance(int id);
    const XArray<XInstance*>& Instances() const { return m_instances; }
    // Enters an instance read from a file, keeping its id (id 0 takes the next one).
    void AddInstance(XInstance* instance);

    // Animation cycles, texture records and type definitions.
    const XArray<XBase*>& AnimCycles() const { return m_animCycles; }
    void AddAnimCycle(XBase* cycle) { m_animCycles.PushBack(cycle); }
    const XArray<XTextureData*>& TextureRecords() const { return m_textures; }
    void AddTextureRecord(XTextureData* record) { m_textures.PushBack(record); }
    const XArray<XInheritedNode*>& InheritedNodes() const { return m_inheritedNodes; }
    void AddInheritedNode(XInheritedNode* definition) { m_inheritedNodes.PushBack(definition); }
    const std::map<std::string, XNewNode*>& NewNodes() const { return m_newNodes; }
    // Keeps the first definition of a header; false (definition not taken) for a second.
    bool AddNewNode(XNewNode* definition);
    XNewNode* FindNewNode(const std::string& header) const;
    XInheritedNode* FindInheritedNode(const std::string& header) const;

    FlagStack& GetCopyFlags() { return m_copyFlags; }
    FlagStack& GetSaveFlags() { return m_saveFlags; }
    FlagStack& GetDeleteFlags() { return m_deleteFlags; }
    const FlagStack& GetSaveFlags() const { return m_saveFlags; }

    void FinishLoad();
    // Puts every bone in its bind pose and computes the matrices of both poses; the bind
    // pose's matrices are what a save writes.
    void UpdateBoneMatrices();

    // ASCII form.
    int SaveAscii(XTextOut& out);
    int ReadAscii(XTextIn& in, const std::string& path, bool animation);
    int LoadAscii(const std::string& path, bool animation);
    // Binary form.
    int SaveBin(FILE* file);
    int LoadBin(const std::string& path, bool animation);
    // Reads the binary form from an open stream (from its header on); LoadBin's results.
    int ReadBin(XFileIO& io, bool animation);
    int WriteTextureBlock(FILE* file);
    int ReadTextureBlock(FILE* file);
    int WriteTextureBlock(XFileIO& io);
    int ReadTextureBlock(XFileIO& io);
    // By path.
    int Load(const std::string& path, bool animation = true);
    int Save(const std::string& path);
    int LoadTextureFile(const std::string& path);

    // The nodes a save writes, in group order and name order within a group.
    void NodesToSave(XArray<XBase*>& out) const;
    // Whether every node and cycle a save writes can be carried as it is (CanBeSaved): a save
    // checks before it writes anything and fails naming the first that cannot.
    bool CanSave(const XArray<XBase*>& nodes, bool asText) const;

private:
    XBase* CreateNode(int typeId, const std::string* name);
    // The name SetNodeName gives: blanks made underscores, numbered when taken (as is alsoTaken);
    // place (when given) is set to where that name goes in the name index.
    std::string NameFor(const std::string& name, const std::string* alsoTaken, NameMap::iterator* place);
    // The first default name "node<number>" from the hint on that no node has, and its place.
    std::string LowestFreeDefaultName(uint32_t& number, NameMap::iterator& place);
    // Where a name goes in the name index (before any node of that name), and whether one has it.
    NameMap::iterator PlaceOf(const std::string& name, bool& taken);
    // Enters the node under the name, after the nodes that have it already.
    void IndexName(const std::string& name, XBase* node);
    void FreeDefaultName(const std::string& name);
    void FreeNumberedName(const std::string& name);
    void IndexInstance(XInstance* instance);
    int ReadTextureSideFile(const std::string& scenePath);
    // The chunks of a text file after its header.
    int ReadAsciiChunks(XTextIn& in, const std::string& path, bool animation);
    // Warns when the side file read holds records that the TEXTURE_2D nodes do not match.
    void ReportSideFileMismatch() const;
    // The text form; the texture records are said to be lost unless a side file keeps them.
    int WriteAscii(XTextOut& out, bool recordsInSideFile);
    // Writes the texture records to a side file beside the text file at path, named in INFO.
    int SaveAsciiWithSideFile(const std::string& path, FILE* scene);
    // Warns of bone and instance references that name a node of another kind.
    void ReportReferencesOfTheWrongKind() const;
    // The node of a binary chunk type: registered, inherited or custom; null for none.
    XBase* CreateNodeOfChunk(int type, uint8_t tag, NewNodeTags& tags);

    int m_fileVersion = kVrqVersion;
    XInfo* m_info = nullptr;
    XArray<XTextureData*> m_textures;
    std::string m_sideFile; // the texture side file a text load read, if any
    XArray<XInstance*> m_instances;
    XIdIndex<XInstance> m_instancesById;  // the first instance of each id, in list order
    XArray<XBase*> m_animCycles;
    NameMap m_nodesByName;
    std::vector<XBase*> m_nodesInOrder;  // every node of the name index, as entered
    NameMap::iterator m_lastNamed = m_nodesByName.end();  // the entry last made; end() for none
    XIdIndex<XBase> m_nodesById;
    int m_lastInstanceId = 0;
    XArray<XInheritedNode*> m_inheritedNodes;
    std::map<std::string, XNewNode*> m_newNodes;
    uint32_t m_lastNodeId = 0;
    // Every default name "node<c>" with c below this is taken.
    uint32_t m_defaultNameHint = 1;
    // For each base SetNodeName numbered: every "<base><i>" with i below the hint is taken.
    std::unordered_map<std::string, uint32_t> m_nameNumberHints;
    FlagStack m_copyFlags{0x7f};
    FlagStack m_secondFlags{1};
    FlagStack m_deleteFlags{0xffffffffu};
    FlagStack m_saveFlags{0x1ff};
    FlagStack m_fifthFlags{0x7f};
};

} // namespace VRQ
