/*
 * Looks up GStreamer elements by name, through functions resolved from the library at run time.
 * The first lookup loads and initialises GStreamer and keeps the function pointers for the rest of
 * the process; later calls share them. The check for a player walks a fixed list of names through
 * a lookup handed in by the caller, so it can also run against something other than the real
 * registry.
 */
#include "plugins/media_check/media_elements.h"

#include <QLibrary>

namespace kavri::media {

namespace {

struct Gstreamer {
    using InitCheck = int (*)(int* argc, char*** argv, void** error);
    using FactoryFind = void* (*)(const char* name);
    using ObjectUnref = void (*)(void* object);
    using FeatureLoad = void* (*)(void* feature);

    bool ready = false;
    FactoryFind find = nullptr;
    ObjectUnref unref = nullptr;
    FeatureLoad load = nullptr;

    Gstreamer() {
        // Stays loaded: Qt Multimedia uses the same library for the rest of the process.
        QLibrary library(QStringLiteral("gstreamer-1.0"), 0);
        const auto init = reinterpret_cast<InitCheck>(library.resolve("gst_init_check"));
        find = reinterpret_cast<FactoryFind>(library.resolve("gst_element_factory_find"));
        unref = reinterpret_cast<ObjectUnref>(library.resolve("gst_object_unref"));
        // Left out of the ready test below: without this function lookups still work, and only
        // loadElementPlugins does nothing.
        load = reinterpret_cast<FeatureLoad>(library.resolve("gst_plugin_feature_load"));
        // Initialising twice is harmless: Qt Multimedia's own call later does nothing more.
        ready = init && find && unref && init(nullptr, nullptr, nullptr);
    }
};

const Gstreamer& gstreamer() {
    // A function-local static is built by the first caller while others wait, so lookups from
    // several threads initialise GStreamer once.
    static const Gstreamer gst;
    return gst;
}

} // namespace

bool gstreamerHasElement(const char* element) {
    const Gstreamer& gst = gstreamer();
    if (!gst.ready)
        return false;
    void* factory = gst.find(element);
    if (!factory)
        return false;
    // The find call hands over a reference, which must be given back even though only the presence
    // counts.
    gst.unref(factory);
    return true;
}

void loadElementPlugins(const QStringList& elements) {
    const Gstreamer& gst = gstreamer();
    if (!gst.ready || !gst.load)
        return;
    for (const QString& element : elements) {
        void* factory = gst.find(element.toLatin1().constData());
        if (!factory)
            continue;
        // A successful load returns a reference of its own, apart from the factory's, so both are
        // released.
        if (void* loaded = gst.load(factory))
            gst.unref(loaded);
        gst.unref(factory);
    }
}

bool usesGstreamer() {
    const QString backend = qEnvironmentVariable("QT_MEDIA_BACKEND");
    return backend.isEmpty() || backend == QLatin1String("gstreamer");
}

QStringList missingElements(const QStringList& elements, const ElementLookup& has) {
    QStringList missing;
    for (const QString& element : elements)
        if (!has(element.toLatin1().constData()))
            missing << element;
    return missing;
}

QStringList missingPlayerElements(const ElementLookup& has) {
    // Under another backend the lookup is not called, so GStreamer is not loaded for this answer.
    return usesGstreamer() ? missingElements(playerElements(), has) : QStringList();
}

const QStringList& playerElements() {
    static const QStringList elements{// core
                                      QStringLiteral("queue"), QStringLiteral("identity"),
                                      QStringLiteral("input-selector"), QStringLiteral("fakesink"),
                                      // base
                                      QStringLiteral("uridecodebin"), QStringLiteral("decodebin"),
                                      QStringLiteral("audioconvert"), QStringLiteral("audioresample"),
                                      QStringLiteral("volume"), QStringLiteral("videoconvert"),
                                      QStringLiteral("videoscale"),
                                      // good
                                      QStringLiteral("autoaudiosink")};
    return elements;
}

} // namespace kavri::media
