pragma ComponentBehavior: Bound
import QtQuick
import Velmora

// The touch ripple of tappable surfaces: a circle that grows from the press point and fades when
// the press ends, clipped to the surface's rounded corners. Fill the surface and call press/release.
Canvas {
    id: root
    property real radius: 0
    property color color: AppTheme.alpha(AppTheme.ink, 0.10)
    property real waveX: 0
    property real waveY: 0
    property real waveSize: 0
    property real waveOpacity: 0

    function press(px: real, py: real) {
        fade.stop();
        root.waveX = px;
        root.waveY = py;
        root.waveOpacity = 1;
        grow.restart();
    }
    function release() {
        fade.restart();
    }

    visible: root.waveOpacity > 0
    onWaveSizeChanged: root.requestPaint()
    onWaveOpacityChanged: root.requestPaint()
    onPaint: {
        const ctx = root.getContext("2d");
        ctx.reset();
        if (root.waveOpacity <= 0)
            return;
        ctx.beginPath();
        ctx.roundedRect(0, 0, root.width, root.height, root.radius, root.radius);
        ctx.clip();
        ctx.globalAlpha = root.waveOpacity;
        ctx.fillStyle = root.color;
        ctx.beginPath();
        ctx.arc(root.waveX, root.waveY, root.waveSize / 2, 0, 2 * Math.PI);
        ctx.fill();
    }

    NumberAnimation {
        id: grow
        target: root
        property: "waveSize"
        from: 0
        to: 2 * Math.sqrt(root.width * root.width + root.height * root.height)
        duration: 350
        easing.type: Easing.OutQuad
    }
    NumberAnimation {
        id: fade
        target: root
        property: "waveOpacity"
        to: 0
        duration: 220
        easing.type: Easing.OutQuad
    }
}
