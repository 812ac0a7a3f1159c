// The camera that reads the pupils' codes: the back one on a phone, read by
// the browser's own BarcodeDetector where it has one, otherwise (or once it
// fails) by jsQR on a frame drawn into a canvas. One stream at most; it stops
// when nobody can be reading with it (its section hidden, the board view open,
// the page hidden, two minutes with no new code) and a line says why. What a
// code means is results.js's.

// `idle`: how long with no new code before the camera stops, in ms.
teacher.camera = {stream: null, timer: 0, detector: null, opening: false, lastNew: 0,
                  idle: 120000};

teacher.cameraLine = function (text) {
  teacher.element('camera-line').textContent = text;
};

// What to do when the camera does not open, by the browser's reason.
teacher.cameraTrouble = function (error) {
  var name = error && error.name;
  teacher.cameraLine(name === 'NotAllowedError' || name === 'SecurityError'
      ? 'La caméra est refusée à cette page : autorisez-la dans les réglages du navigateur ' +
        '(l\'icône à gauche de l\'adresse), puis appuyez de nouveau sur le bouton.'
      : name === 'NotFoundError' || name === 'OverconstrainedError'
      ? 'Cet appareil n\'a pas de caméra : ouvrez cette page sur un téléphone ou une tablette.'
      : 'La caméra ne répond pas : fermez les applications qui l\'utilisent, puis réessayez.');
};

teacher.detector = function () {
  if (typeof BarcodeDetector !== 'function') return Promise.resolve(null);
  return BarcodeDetector.getSupportedFormats().then(function (formats) {
    return formats.indexOf('qr_code') >= 0 ? new BarcodeDetector({formats: ['qr_code']}) : null;
  }, function () { return null; });
};

// The texts of the codes in the video's current frame.
teacher.scan = function (video) {
  var camera = teacher.camera;
  if (camera.detector) {
    return camera.detector.detect(video).then(function (codes) {
      return codes.map(function (code) { return code.rawValue; });
    }, function () {
      // The browser's detector failed: the decoder carried in the page reads on.
      camera.detector = null;
      return teacher.scan(video);
    });
  }
  var scale = Math.min(1, 800 / Math.max(video.videoWidth, video.videoHeight));
  var width = Math.round(video.videoWidth * scale);
  var height = Math.round(video.videoHeight * scale);
  var canvas = teacher.element('camera-frame');
  canvas.width = width;
  canvas.height = height;
  var context = canvas.getContext('2d', {willReadFrequently: true});
  context.drawImage(video, 0, 0, width, height);
  var found = jsQR(context.getImageData(0, 0, width, height).data, width, height,
                   {inversionAttempts: 'dontInvert'});
  return Promise.resolve(found ? [found.data] : []);
};

// A frame read, then the next; whatever fails in one frame, the next is read.
teacher.keepScanning = function () {
  var camera = teacher.camera;
  var video = teacher.element('camera');
  if (!camera.stream) return;
  if (Date.now() - camera.lastNew > camera.idle) {
    teacher.stopCamera('La caméra s\'est arrêtée : aucun nouveau code depuis deux minutes. ' +
                       'Appuyez sur le bouton pour reprendre.');
    return;
  }
  new Promise(function (done) {
    done(video.readyState >= 2 && video.videoWidth ? teacher.scan(video) : []);
  }).then(function (texts) {
    texts.forEach(teacher.takeResult);
  }).catch(function () {}).then(function () {
    if (camera.stream) camera.timer = setTimeout(teacher.keepScanning, 100);
  });
};

teacher.startCamera = function () {
  var camera = teacher.camera;
  var media = navigator.mediaDevices;
  if (camera.opening || camera.stream) return;
  if (!media || !media.getUserMedia) {
    teacher.cameraLine('Ce navigateur n\'ouvre pas la caméra pour une page ouverte depuis ' +
        'un fichier : ouvrez la page de l\'enseignant depuis son adresse web (https://…).');
    return;
  }
  teacher.cameraLine('Ouverture de la caméra…');
  camera.opening = true;
  camera.wanted = true;
  Promise.all([media.getUserMedia({audio: false, video: {facingMode: {ideal: 'environment'}}}),
               teacher.detector()]).then(function (opened) {
    camera.opening = false;
    // Stopped while it opened: its stream is let go at once.
    if (!camera.wanted) {
      opened[0].getTracks().forEach(function (track) { track.stop(); });
      return;
    }
    camera.stream = opened[0];
    camera.lastNew = Date.now();
    camera.detector = opened[1];
    var video = teacher.element('camera');
    video.srcObject = camera.stream;
    video.hidden = false;
    video.play().catch(function () {});
    teacher.element('camera-button').textContent = 'Arrêter la caméra';
    teacher.cameraLine('Montrez à la caméra les codes des élèves, un par un.');
    teacher.keepScanning();
  }, function (error) {
    camera.opening = false;
    teacher.cameraTrouble(error);
  });
};

// `why`: the line that says it, when it is not the teacher's own tap.
teacher.stopCamera = function (why) {
  var camera = teacher.camera;
  var running = camera.stream || camera.opening;
  camera.wanted = false;
  if (camera.stream) camera.stream.getTracks().forEach(function (track) { track.stop(); });
  camera.stream = null;
  clearTimeout(camera.timer);
  var video = teacher.element('camera');
  video.srcObject = null;
  video.hidden = true;
  teacher.element('camera-button').textContent = 'Lire les codes des élèves';
  if (running || !why) teacher.cameraLine(running && why ? why : '');
};

teacher.toggleCamera = function () {
  if (teacher.camera.opening) return;
  if (teacher.camera.stream) teacher.stopCamera();
  else teacher.startCamera();
};

// Nobody reads with a camera on a page put aside.
teacher.watchCamera = function () {
  document.addEventListener('visibilitychange', function () {
    if (document.visibilityState === 'hidden') {
      teacher.stopCamera('La caméra est arrêtée : la page était cachée. Appuyez sur le bouton ' +
                         'pour reprendre.');
    }
  });
};
