#include "engine/render/renderers.h"

namespace engine {

void MeshRenderer::setSharedMaterial(MaterialPtr m) {
    if (sharedMaterials.empty())
        sharedMaterials.push_back(std::move(m));
    else
        sharedMaterials[0] = std::move(m);
    ownsMaterials_ = false;
}

const std::vector<MaterialPtr>& MeshRenderer::materials() {
    if (!ownsMaterials_) {
        for (auto& m : sharedMaterials)
            if (m) m = std::make_shared<Material>(*m);
        ownsMaterials_ = true;
    }
    return sharedMaterials;
}

}  // namespace engine
