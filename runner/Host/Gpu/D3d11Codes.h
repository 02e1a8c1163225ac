// Direct3D 11 enumeration values that the runtime's state model keeps and that Host/Gpu's
// state descriptions take. These are the platform's own numbers (game logic can read them back),
// so they are written out here rather than renumbered.
#pragma once

namespace runner::host::d3d11
{

// D3D11_BLEND
constexpr int kBlendZero = 1;
constexpr int kBlendOne = 2;
constexpr int kBlendSrcColour = 3;
constexpr int kBlendInvSrcColour = 4;
constexpr int kBlendSrcAlpha = 5;
constexpr int kBlendInvSrcAlpha = 6;
constexpr int kBlendDestAlpha = 7;
constexpr int kBlendInvDestAlpha = 8;
constexpr int kBlendDestColour = 9;
constexpr int kBlendInvDestColour = 10;
constexpr int kBlendSrcAlphaSat = 11;
constexpr int kBlendFactor = 14;
constexpr int kBlendInvFactor = 15;
constexpr int kBlendSrc1Colour = 16;
constexpr int kBlendInvSrc1Colour = 17;
constexpr int kBlendSrc1Alpha = 18;
constexpr int kBlendInvSrc1Alpha = 19;

// D3D11_BLEND_OP
constexpr int kBlendOpAdd = 1;
constexpr int kBlendOpSubtract = 2;
constexpr int kBlendOpRevSubtract = 3;
constexpr int kBlendOpMin = 4;
constexpr int kBlendOpMax = 5;

// D3D11_COMPARISON_FUNC
constexpr int kComparisonNever = 1;
constexpr int kComparisonLess = 2;
constexpr int kComparisonEqual = 3;
constexpr int kComparisonLessEqual = 4;
constexpr int kComparisonGreater = 5;
constexpr int kComparisonNotEqual = 6;
constexpr int kComparisonGreaterEqual = 7;
constexpr int kComparisonAlways = 8;

// D3D11_DEPTH_WRITE_MASK
constexpr int kDepthWriteZero = 0;
constexpr int kDepthWriteAll = 1;

// D3D11_STENCIL_OP
constexpr int kStencilKeep = 1;
constexpr int kStencilZero = 2;
constexpr int kStencilReplace = 3;
constexpr int kStencilIncrSat = 4;
constexpr int kStencilDecrSat = 5;
constexpr int kStencilInvert = 6;
constexpr int kStencilIncr = 7;
constexpr int kStencilDecr = 8;

// D3D11_CULL_MODE and D3D11_FILL_MODE
constexpr int kCullNone = 1;
constexpr int kCullFront = 2;
constexpr int kCullBack = 3;
constexpr int kFillWireframe = 2;
constexpr int kFillSolid = 3;

// D3D11_TEXTURE_ADDRESS_MODE
constexpr int kAddressWrap = 1;
constexpr int kAddressMirror = 2;
constexpr int kAddressClamp = 3;
constexpr int kAddressBorder = 4;
constexpr int kAddressMirrorOnce = 5;

// D3D11_FILTER: bit 0 linear mip, bit 2 linear magnification, bit 4 linear minification,
// 0x55 anisotropic, bit 7 comparison.
constexpr int kFilterMinMagMipPoint = 0x00;
constexpr int kFilterMipLinear = 0x01;
constexpr int kFilterMagLinear = 0x04;
constexpr int kFilterMinLinear = 0x10;
constexpr int kFilterMinMagMipLinear = 0x15;
constexpr int kFilterAnisotropic = 0x55;
constexpr int kFilterComparison = 0x80;

}  // namespace runner::host::d3d11
