// The translation unit the shared precompiled header of Qt targets is built with.
