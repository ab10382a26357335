// The source of the objects that carry a precompiled header: it compiles to nothing.
