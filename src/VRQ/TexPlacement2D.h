#pragma once
// XTexPlacement2D: type "texturePlacement2D", id 89, chunk keyword "TEXTURE_2D".
// The 2D texture node: the image it shows (its number in the texture side
// file), how the image is framed and repeated in UV space and, from file
// version 4 on, the image's file name and filtering.
#include <string>

#include "ShadingNode.h"

namespace VRQ {

class XTexPlacement2D : public XNode<XShadingNode, 89> {
public:
    explicit XTexPlacement2D(XModel* model);
    bool DescribeFields(XFields& f) override;

    // The id of the texture record whose image the node shows.
    uint32_t GetImage() const { return m_v.image; }
    void SetImage(uint32_t id) { m_v.image = id; }
    float GetTranslateFrameU() const { return m_v.translateFrameU; }
    void SetTranslateFrameU(float v) { m_v.translateFrameU = v; }
    float GetTranslateFrameV() const { return m_v.translateFrameV; }
    void SetTranslateFrameV(float v) { m_v.translateFrameV = v; }
    float GetRotateFrame() const { return m_v.rotateFrame; }
    void SetRotateFrame(float v) { m_v.rotateFrame = v; }
    float GetRepeatU() const { return m_v.repeatU; }
    void SetRepeatU(float v) { m_v.repeatU = v; }
    float GetRepeatV() const { return m_v.repeatV; }
    void SetRepeatV(float v) { m_v.repeatV = v; }
    float GetOffsetU() const { return m_v.offsetU; }
    void SetOffsetU(float v) { m_v.offsetU = v; }
    float GetOffsetV() const { return m_v.offsetV; }
    void SetOffsetV(float v) { m_v.offsetV = v; }
    float GetRotateUV() const { return m_v.rotateUV; }
    void SetRotateUV(float v) { m_v.rotateUV = v; }
    float GetNoiseU() const { return m_v.noiseU; }
    void SetNoiseU(float v) { m_v.noiseU = v; }
    float GetNoiseV() const { return m_v.noiseV; }
    void SetNoiseV(float v) { m_v.noiseV = v; }
    const std::string& GetFileTextureName() const { return m_v.fileTextureName; }
    void SetFileTextureName(const std::string& name) { m_v.fileTextureName = name; }
    uint32_t GetFilterType() const { return m_v.filterType; }
    void SetFilterType(uint32_t v) { m_v.filterType = v; }
    float GetFilterAmount() const { return m_v.filterAmount; }
    void SetFilterAmount(float v) { m_v.filterAmount = v; }
    bool GetPreFilter() const { return m_v.preFilter; }
    void SetPreFilter(bool v) { m_v.preFilter = v; }
    float GetPreFilterRadius() const { return m_v.preFilterRadius; }
    void SetPreFilterRadius(float v) { m_v.preFilterRadius = v; }
    bool GetIsMirroredU() const { return m_v.mirrorU; }
    void SetIsMirroredU(bool v) { m_v.mirrorU = v; }
    bool GetIsMirroredV() const { return m_v.mirrorV; }
    void SetIsMirroredV(bool v) { m_v.mirrorV = v; }
    bool GetIsStaggered() const { return m_v.stagger; }
    void SetIsStaggered(bool v) { m_v.stagger = v; }
    bool GetIsWrappedU() const { return m_v.wrapU; }
    void SetIsWrappedU(bool v) { m_v.wrapU = v; }
    bool GetIsWrappedV() const { return m_v.wrapV; }
    void SetIsWrappedV(bool v) { m_v.wrapV = v; }

private:
    // The file name between double quotes on its line in text (the format has
    // no escape); any bytes in binary.
    bool DescribeFileTextureName(XFields& f);

    // Every field, copied as one.
    struct Values {
        uint32_t image = 0;
        float translateFrameU = 0;
        float translateFrameV = 0;
        float rotateFrame = 0;
        bool mirrorU = false;
        bool mirrorV = false;
        bool stagger = false;
        bool wrapU = false;
        bool wrapV = false;
        float repeatU = 1;
        float repeatV = 1;
        float offsetU = 0;
        float offsetV = 0;
        float rotateUV = 0;
        float noiseU = 0;
        float noiseV = 0;
        std::string fileTextureName;
        uint32_t filterType = 0;
        float filterAmount = 1;
        bool preFilter = false;
        float preFilterRadius = 2;
    };
    Values m_v;
};

} // namespace VRQ
