// TDataModule: the platform's non-visual container. It owns its components and runs OnCreate once
// they exist (the class calls DoCreate at the end of its constructor) and OnDestroy before they go.
#pragma once
#include "platform/base/Classes.h"

namespace vorna {

class TDataModule : public TComponent {
    VORNA_CLASS(TDataModule, TComponent)
public:
    explicit TDataModule(TComponent* owner = nullptr) : TComponent(owner) {}
    ~TDataModule() override {
        if (OnDestroy) OnDestroy(this);
        DestroyComponents();
    }
    TNotifyEvent OnCreate, OnDestroy;
    void DoCreate() {
        if (OnCreate) OnCreate(this);
    }
};

}  // namespace vorna
