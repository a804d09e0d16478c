// The CONNECTIONS block of a node chunk: the inputs and outputs of the node's
// extra attributes, one ATTR block per connected element.
#include <algorithm>
#include <vector>

#include "Base.h"
#include "ExtraAttributes.h"
#include "Logger.h"
#include "Model.h"

namespace VRQ {

namespace {
// The elements of an attribute that carry a connection, ascending, each once.
// Taken from the connection lists: an array's element count comes from the
// file and may be far larger than the connections it holds.
std::vector<uint32_t> ConnectedElements(const XExtraAttribute& a) {
    // The elements a connection may sit on: every element of an array, else element 0.
    uint32_t elements = a.IsArray() ? a.GetNumElements() : 1;
    std::vector<uint32_t> out;
    for (const XConnectionList* list : {a.Inputs(), a.Outputs()})
        if (list)
            for (const XAttributeConnection& c : *list)
                if (c.element < elements) out.push_back(c.element);
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

bool AnyConnected(const XExtraAttributes& attributes) {
    for (uint32_t i = 0; i < attributes.Count(); ++i)
        if (!ConnectedElements(*attributes.At(i)).empty()) return true;
    return false;
}
} // namespace

bool XBase::WriteConnections(XTextOut& out) {
    if (!m_extraAttributes || !AnyConnected(*m_extraAttributes)) return out.Good();
    out << "\tCONNECTIONS\n\t{\n";
    for (uint32_t i = 0; i < m_extraAttributes->Count(); ++i) {
        const XExtraAttribute& a = *m_extraAttributes->At(i);
        for (uint32_t e : ConnectedElements(a)) {
            out << "\t\tATTR " << a.Name() << ' ' << e << "\n\t\t{\n\t\t\tinput ";
            if (XBase* input = a.GetInputNode(m_model, e)) out << input->GetId() << ' ' << a.GetInputName(e) << '\n';
            else out << "0\n";
            uint32_t outputs = a.GetNumOutputs(e);
            out << "\t\t\toutput " << outputs << '\n';
            for (uint32_t j = 0; j < outputs; ++j) {
                XBase* output = a.GetOutputNode(m_model, e, j);
                out << "\t\t\t\t" << (output ? output->GetId() : 0u) << ' ' << a.GetOutputName(e, j) << '\n';
            }
            out << "\t\t}\n";
        }
    }
    out << "\t}\n";
    return out.Good();
}

bool XBase::ReadConnections(XTextIn& in) {
    XTextReadFields fields(in, m_model);
    if (!fields.Key("{")) return false;
    std::string word, name, inputName;
    std::vector<XAttributeConnection> outputs;
    while (true) {
        if (!in.ReadWord(word)) return false;
        if (word == "}") return true;
        if (word != "ATTR") return false;
        uint32_t element = 0, inputId = 0, count = 0;
        if (!in.ReadWord(name) || !in.Read(element)) return false;
        if (!fields.Key("{") || !fields.Key("input") || !in.Read(inputId)) return false;
        inputName.clear();
        if (inputId != 0 && !in.ReadWord(inputName)) return false;
        if (!fields.Key("output") || !in.Read(count)) return false;
        // Pairs are taken as the text delivers them, never sized from the count.
        outputs.clear();
        for (uint32_t j = 0; j < count; ++j) {
            XAttributeConnection c;
            c.element = element;
            if (!in.Read(c.nodeId) || !in.ReadWord(c.name)) return false;
            outputs.push_back(std::move(c));
        }
        if (!fields.Key("}")) return false;
        XExtraAttribute* attribute = m_extraAttributes ? m_extraAttributes->Find(name.c_str()) : nullptr;
        if (!attribute) {
            GetLogger()->Logf(kLogWarning,
                              "The connections of node \"%s\" name the attribute \"%s\", which it does not have; "
                              "they are dropped",
                              m_name.c_str(), name.c_str());
            continue;
        }
        if (inputId != 0) attribute->SetInput(inputId, element, inputName);
        for (const XAttributeConnection& c : outputs) attribute->AddOutput(c.nodeId, element, c.name);
    }
}

} // namespace VRQ
