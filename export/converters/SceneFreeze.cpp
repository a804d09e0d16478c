/*
 * Turns the host's IK solving and evaluators off and on through script commands, and exports each
 * IK handle as a chunk. The export pass empties the shared record list, reads every handle of the
 * scene into a new record, and only then writes the records out in the same order. Reading one
 * handle resolves the end of the chain from its effector, then the pole vector, then the solver
 * settings, and last walks the hierarchy from start to end to collect data ids.
 */
#include "SceneFreeze.h"

#include <string>

#include <MFnDagNode.h>
#include <MFnIkHandle.h>
#include <MFnIkSolver.h>
#include <MGlobal.h>
#include <MItDependencyNodes.h>
#include <MPlugArray.h>

#include "ChunkFrame.h"
#include "ChunkWriter.h"
#include "HostStatus.h"
#include "converters/DataIds.h"

namespace VRQ {

// Owns the records. They stay here after a pass, until FreeIkChains or the next ExportIkChains
// clears them.
std::vector<std::unique_ptr<IkChainRecord>> IkChains;

namespace {

const char* const kEvaluators[] = {"constraint", "expression", "fluid", "globalstitch",
                                   "particle", "rigidbody", "snapshot"};

// Joins one setState per name into a single command: SetEvaluators(0) runs setState "constraint"
// 0;setState "expression" 0; and so on. The two false arguments keep it from being echoed and from
// entering the undo queue.
void SetEvaluators(int on) {
    MString command;
    for (const char* name : kEvaluators) {
        command += "setState \"";
        command += name;
        command += "\" ";
        command += on;
        command += ";";
    }
    MGlobal::executeCommand(command, false, false);
}

// Joints, handles and effectors are transforms to the host too, so testing kTransform alone would
// accept them.
bool IsPoleTarget(const MObject& node) {
    return !node.hasFn(MFn::kJoint) && !node.hasFn(MFn::kIkHandle) && !node.hasFn(MFn::kIkEffector) &&
           node.hasFn(MFn::kTransform);
}

// The target of the first pole vector constraint driving poleVectorX: the first node
// connected to that constraint that is a plain transform (not the handle, the effector or
// a joint of the chain).
bool FindPoleConstraint(const MPlug& poleVectorX, int& poleConstraint) {
    MStatus status;
    MPlugArray sources;
    poleVectorX.connectedTo(sources, true, false, &status);
    if (Failed(status)) return false;
    for (unsigned i = 0; i < sources.length(); ++i) {
        const MObject constraint = sources[i].node();
        if (!constraint.hasFn(MFn::kPoleVectorConstraint)) continue;
        const MFnDependencyNode fn(constraint, &status);
        if (Failed(status)) return false;
        MPlugArray plugs;
        fn.getConnections(plugs);
        for (unsigned p = 0; p < plugs.length(); ++p) {
            MPlugArray others;
            // Both directions are searched, because the constraint's plugs may lead to the target
            // as source or as destination.
            plugs[p].connectedTo(others, true, true, &status);
            if (Failed(status)) return false;
            for (unsigned k = 0; k < others.length(); ++k)
                if (IsPoleTarget(others[k].node())) {
                    poleConstraint = DataIdOfNode(others[k].node());
                    return true;
                }
        }
        // Only the first pole vector constraint counts. Without a plain transform on it,
        // poleConstraint keeps its 0 and the call still succeeds; false is kept for host errors.
        return true;
    }
    return true;
}

bool ReadPoleVector(const MFnIkHandle& fn, IkChainRecord& record) {
    const char* const axes[] = {"poleVectorX", "poleVectorY", "poleVectorZ"};
    MPlug poleVectorX;
    for (int i = 0; i < 3; ++i) {
        MStatus status;
        const MPlug plug = fn.findPlug(axes[i], &status);
        if (Failed(status)) return false;
        float value = 0.0f;
        // A component the host cannot read is 0.
        if (!plug.getValue(value)) value = 0.0f;
        record.poleVector[i] = value;
        // The X plug alone is kept for the constraint search, so a constraint that drives just Y
        // or Z is not found.
        if (i == 0) poleVectorX = plug;
    }
    return FindPoleConstraint(poleVectorX, record.poleConstraint);
}

bool ReadSettings(const MFnIkHandle& fn, IkChainRecord& record) {
    MStatus status;
    const MObject solver = fn.solver(&status);
    if (Failed(status)) return false;
    const MFnIkSolver solverFn(solver, &status);
    if (Failed(status)) return false;
    // The iteration limit and tolerance belong to the solver node, so handles sharing a solver get
    // the same two values; the settings below are the handle's own.
    record.maxIterations = static_cast<int>(solverFn.maxIterations(&status));
    if (Failed(status)) return false;
    record.tolerance = static_cast<float>(solverFn.tolerance(&status));
    if (Failed(status)) return false;
    record.priority = static_cast<int>(fn.priority(&status));
    if (Failed(status)) return false;
    record.weight = static_cast<float>(fn.weight(&status));
    if (Failed(status)) return false;
    record.poweight = static_cast<float>(fn.poWeight(&status));
    if (Failed(status)) return false;
    record.stickiness = static_cast<int>(fn.stickiness(&status));
    return !Failed(status);
}

// One step of the chain walk; `stack` holds the ids from the start down to `path`.
bool WalkChain(std::vector<int>& stack, std::vector<int>& chain, const MDagPath& path, const MDagPath& end) {
    MStatus status;
    const MFnDagNode fn(path, &status);
    if (Failed(status)) return false;
    // Pushed before the end test, so a start that is itself the end gives a chain of one id. The
    // return above comes before the push, which keeps pushes and pops paired.
    stack.push_back(DataIdOfNode(fn.object()));
    bool found = false;
    if (path == end) {
        chain = stack;
        found = true;
    }
    for (unsigned i = 0; !found && i < fn.childCount(); ++i) {
        const MObject child = fn.child(i);
        if (!child.hasFn(MFn::kTransform)) continue;
        MDagPath childPath;
        // A child without a path ends the search below this node only; the caller goes on with its
        // next child.
        if (Failed(MDagPath::getAPathTo(child, childPath))) break;
        found = WalkChain(stack, chain, childPath, end);
    }
    // Popped on success as well: the result was already copied into chain when the end was met.
    stack.pop_back();
    return found;
}

} // namespace

void DisableIkSolvers() {
    MGlobal::executeCommand("ikSystem -e -sol 0;", false, false);
}

void EnableIkSolvers() {
    MGlobal::executeCommand("ikSystem -e -sol 1;", false, false);
}

void DisableEvaluators() {
    SetEvaluators(0);
}

void EnableEvaluators() {
    SetEvaluators(1);
}

void FreeIkChains() {
    IkChains.clear();
}

bool FindEndJoint(const MDagPath& effector, MDagPath& end) {
    // The fallback is set first, so an effector whose tx has no transform feeding it ends the
    // chain itself.
    end = effector;
    MStatus status;
    const MFnDagNode fn(effector, &status);
    if (Failed(status)) return false;
    const MPlug tx = fn.findPlug("tx", &status);
    if (Failed(status)) return false;
    MPlugArray feeding;
    tx.connectedTo(feeding, true, false, &status);
    if (Failed(status)) return false;
    for (unsigned i = 0; i < feeding.length(); ++i) {
        const MObject node = feeding[i].node();
        if (!node.hasFn(MFn::kTransform)) continue;
        const MFnDagNode joint(node, &status);
        if (Failed(status)) return false;
        return !Failed(MDagPath::getAPathTo(node, end));
    }
    return true;
}

bool FindChainJoints(std::vector<int>& chain, const MDagPath& start, const MDagPath& end) {
    std::vector<int> stack;
    return WalkChain(stack, chain, start, end);
}

bool ReadIkChain(IkChainRecord& record, const MObject& handle) {
    MStatus status;
    const MFnIkHandle fn(handle, &status);
    if (Failed(status)) return false;
    // Stored before any step that can fail, since WriteIkChain takes the chunk's name and the
    // handle's id from it.
    record.handle = handle;
    MDagPath start, effector, end;
    if (Failed(fn.getStartJoint(start)) || Failed(fn.getEffector(effector))) return false;
    // The order decides what a partial record holds: each step runs only if those before it
    // succeeded, so a failure in the settings leaves the chain empty.
    return FindEndJoint(effector, end) && ReadPoleVector(fn, record) && ReadSettings(fn, record) &&
           FindChainJoints(record.chain, start, end);
}

bool ChunkWriter::ExportIkChains() {
    // Each pass writes the handles of the scene it reads, once: a second export by the
    // same exporter core does not repeat the chains of the first.
    FreeIkChains();
    for (MItDependencyNodes it(MFn::kIkHandle); !it.isDone(); it.next()) {
        auto record = std::make_unique<IkChainRecord>();
        // The result is not checked: a handle that could be read only in part still gets its
        // record and chunk, with defaults in the fields not reached.
        ReadIkChain(*record, it.item());
        IkChains.push_back(std::move(record));
    }
    for (const auto& record : IkChains)
        if (!WriteIkChain(*record)) return false;
    EnableIkSolvers();
    return true;
}

bool ChunkWriter::WriteIkChain(const IkChainRecord& record) {
    PushIndent();
    MStatus status;
    const MFnDagNode fn(record.handle, &status);
    MDagPath path;
    if (status) status = fn.getPath(path);
    MString name;
    if (status) name = path.partialPathName(&status);
    // The chunk is named after the handle's path as it stands, namespaces included.
    *this << "IK_CHAIN " << name.asChar() << "Chain\n{\n";
    if (Failed(status)) return false;
    const MString again = path.partialPathName(&status);
    // A selective export registers no chain, so the chain gets its id here when it has none.
    NodeRegistry* registry = NodeRegistry::Instance();
    // The suffix gives the chain a registry name of its own: for a handle ikHandle1 the id is
    // assigned to ikHandle1Chain, while the "handle" value below refers to the handle node.
    const std::string chainName = std::string(again.asChar()) + "Chain";
    WriteIndent();
    *this << "id " << (registry ? registry->AssignId(chainName.c_str()) : 0u) << '\n';
    if (Failed(status)) return false;
    WriteIntValue("handle", DataIdOfNode(record.handle));
    WriteIntValue("priority", record.priority);
    WriteIntValue("max_iterations", record.maxIterations);
    WriteFloatValue("weight", record.weight);
    WriteFloatValue("poweight", record.poweight);
    WriteFloatValue("tolerance", record.tolerance);
    WriteIntValue("stickiness", record.stickiness);
    WriteFloat3Value("pole_vector", record.poleVector[0], record.poleVector[1], record.poleVector[2]);
    WriteIntValue("pole_constraint", record.poleConstraint);
    // The count comes before the ids it announces; an empty chain writes 0 and no ids.
    WriteIntValue("chain", static_cast<int>(record.chain.size()));
    WriteText("\n\t\t");
    for (int id : record.chain) *this << static_cast<unsigned>(id) << ' ';
    *this << '\n';
    return WriteChunkClose(*this, record.handle);
}

} // namespace VRQ
