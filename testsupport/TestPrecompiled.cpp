// The precompiled header's target needs one source of its own.
